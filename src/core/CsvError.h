#pragma once
// Why a data table could not be read, and where: the file, the 1-based line and the 1-based column
// (the field's position in its line). Line and column are 0 when the whole file is at fault.
#include <string>

struct CsvError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    // "StatHeroes.csv:4:3: …", the form editors and terminals recognise.
    std::string Describe() const;
};
