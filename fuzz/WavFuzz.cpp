// Sounds: WAV bytes give a clip with its samples, or a reason.

#include "FuzzInput.h"
#include "platform/audio/AudioClip.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = platform::ParseWav({data, size}, "Fuzz");
    fuzz::Require(clip.Ok() || !clip.error.empty(), "a clip or a reason");
    return 0;
}
