// A progress code as a player might paste it: an input is either a whole record within every
// range, which encodes to a code that reads back as the same record, or refused with a reason.

#include "FuzzInput.h"
#include "core/SaveData.h"
#include "core/SaveTransfer.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = game::DecodeTransfer(fuzz::Text(data, size));
    if (!decoded.Ok()) {
        fuzz::Require(!decoded.error.empty(), "a refused code gives a reason");
        return 0;
    }
    fuzz::Require(game::CheckRanges(decoded.value).empty(), "an accepted code holds only values in range");
    auto again = game::DecodeTransfer(game::EncodeTransfer(decoded.value));
    fuzz::Require(again.Ok() && again.value == decoded.value,
                  "an accepted code's record reads back the same");
    return 0;
}
