// The save file: an input is either decoded whole, and then encodes back to the same record (to
// the same bytes when it is of the version this build writes), or refused with a reason.
// Nothing in between is ever applied.

#include "FuzzInput.h"
#include "core/SaveFile.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = game::DecodeSave({data, size});
    if (!decoded.Ok()) {
        fuzz::Require(!decoded.error.empty(), "a refused save file gives a reason");
        return 0;
    }
    std::vector<std::uint8_t> again = game::EncodeSave(decoded.value);
    auto back = game::DecodeSave(again);
    fuzz::Require(back.Ok() && back.value == decoded.value, "a decoded save encodes back to the same record");
    if (data[4] == game::kSaveVersion) // the version, 1 or 2 in a decoded file, in its first byte
        fuzz::Require(again == std::vector<std::uint8_t>(data, data + size),
                      "a decoded save is the file's whole content");
    return 0;
}
