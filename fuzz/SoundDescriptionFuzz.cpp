// The sound description of the synthesiser: a text parses or throws its own error, naming the
// sound and field at fault.

#include "FuzzInput.h"
#include "tools/sfxsynth/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        sfxsynth::ParseDescription(fuzz::Text(data, size));
    } catch (const sfxsynth::DescriptionError& e) {
        fuzz::Require(e.what()[0] != '\0', "a refused description gives a reason");
    }
    return 0;
}
