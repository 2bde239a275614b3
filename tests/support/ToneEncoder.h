#pragma once
// Encodes test tones with libavcodec's encoders, so that the decoders meet
// data made by an implementation other than their own.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// The packets the encoder made, each as it came; empty when the encoder is
// missing. `samples` are interleaved when `channels` is 2.
std::vector<std::vector<uint8_t>> EncodePackets(const std::string& encoder, uint32_t rate, int channels,
                                                std::span<const int16_t> samples, int bitRate = 64000);
// The packets one after another.
std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& packets);

// The amplitude (0..32767 scale) of the component at `frequency` in one
// channel of interleaved samples: about A for a sine of amplitude A.
double ToneAmplitude(std::span<const int16_t> samples, uint32_t rate, double frequency, int channels = 1,
                     int channel = 0);

}  // namespace testsupport
