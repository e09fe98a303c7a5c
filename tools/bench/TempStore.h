#pragma once
// A progress store in a fresh temporary folder for the benchmarks that save and load; the folder
// goes (and the store closes) with the object.
#include "platform/storage/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "herochain-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempStore() {
        platform::PlayerPrefs::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    bool ok() const { return !dir_.empty(); }
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }
    bool Open() const { return ok() && platform::PlayerPrefs::Open(file()); }

private:
    std::filesystem::path dir_;
};
