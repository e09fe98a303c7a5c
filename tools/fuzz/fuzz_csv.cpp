// The CSV reader over any text: the grid split and all four typed row readers. Each reader must
// either give its rows or an error that names a place in the text; nothing else may happen.
#include "core/CSVReader.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Log::ResetOnce();

    CsvGrid grid = CSVReader::SplitCsvGrid(text);
    if (grid.columnCount() < 1 || grid.rowCount() < 1) __builtin_trap();  // always one spare column and row
    for (int y = 0; y < grid.rowCount(); ++y)
        if (grid.cell(grid.columnCount() - 1, y)) __builtin_trap();  // the spare column stays absent

    // Only the grids and the readers are used: the component needs no scene object for them. The
    // grid moves from reader to reader, because a copy of a wide grid costs more than the reading.
    CSVReader reader;
    reader.gridDataStatHero = std::move(grid);
    auto heroes = reader.GetDataStatHero();
    reader.gridDataMission = std::move(reader.gridDataStatHero);
    auto missions = reader.GetDataMission();
    reader.gridDataQualityAttributeHr = std::move(reader.gridDataMission);
    auto qualities = reader.GetDataQualityAttributeHero();
    reader.gridDataStatEnemies = std::move(reader.gridDataQualityAttributeHr);
    auto enemies = reader.GetDataStatEnemies();
    for (const CsvError* error : {heroes ? nullptr : &heroes.error(), missions ? nullptr : &missions.error(),
                                  qualities ? nullptr : &qualities.error(), enemies ? nullptr : &enemies.error()})
        if (error && (error->line < 0 || error->column < 0 || error->Describe().empty())) __builtin_trap();
    return 0;
}
