#pragma once

#include <cstdint>
#include <vector>

namespace verbonik {

// Spoken sound: 16-bit mono samples at a rate in hertz.
struct Audio {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

} // namespace verbonik
