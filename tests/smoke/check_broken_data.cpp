// Checks a headless run on data with a broken hero table (fixtures/broken-data/StatHeroes.csv,
// 'abc' on line 3, column 2): the log names the file, line and column. The exit code is checked by
// the runner. Usage: smoke_broken_data WORK
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WORK\n", argv[0]);
        return 2;
    }
    const std::filesystem::path log = std::filesystem::path(argv[1]) / "data" / "herochain.log";
    std::ifstream in(log);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.find("StatHeroes.csv:3:2") == std::string::npos) {
        std::fprintf(stderr, "the log %s does not name StatHeroes.csv:3:2:\n%s\n", log.string().c_str(), text.c_str());
        return 1;
    }
    std::printf("the log names StatHeroes.csv:3:2\n");
    return 0;
}
