// Keeps the game library non-empty while its first modules are being written.
namespace herochain { extern const char* const kGameName; const char* const kGameName = "Hero Chain"; }
