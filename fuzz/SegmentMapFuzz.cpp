// Lane maps: a map parses with every thing inside it, or is refused naming line and column.

#include "FuzzInput.h"
#include "run/SegmentMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::SegmentMap map;
    std::string error;
    if (!game::ParseSegmentMap(fuzz::Text(data, size), map, error)) {
        fuzz::Require(error.rfind("line ", 0) == 0, "a refused map names its line");
        return 0;
    }
    for (const game::SegmentCell& cell : map.things)
        fuzz::Require(cell.row >= 0 && cell.row < map.length && cell.lane >= 0 && cell.lane < 3,
                      "things lie inside the map");
    return 0;
}
