#include "content/audio/SoundCache.h"


#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <random>
#include <thread>
#include <vector>

namespace ts {

// A hash of the synthesis sources, written by the build (scripts/SoundRecipeHash.cmake).
extern const char kSoundRecipeHash[];

namespace {

// "TSSND", the format version, and an end-of-line pair that text-mode copies would change.
constexpr char kMagic[8] = {'T', 'S', 'S', 'N', 'D', '1', '\r', '\n'};

struct Header {
  char magic[8];
  uint64_t key;
  uint32_t channels;
  uint32_t format;  // 0: 32-bit float, 1: 16-bit integer
  uint64_t samples;
  uint64_t checksum;  // of the header (with this field 0) and the samples' bytes
};

// The checksum covers the layout too: a changed channel count must not pass for good samples.
uint64_t ChecksumOf(Header h, const void* samples, size_t bytes) {
  h.checksum = 0;
  return SoundCache::Checksum(samples, bytes, SoundCache::Checksum(&h, sizeof h));
}
static_assert(sizeof(Header) == 40, "the header is written as it is laid out");

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;

uint64_t Rotl(uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

uint64_t SoundCache::Checksum(const void* data, size_t bytes, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ (static_cast<uint64_t>(bytes) * kP1);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h ^= Rotl(w * kP2, 31) * kP1;
    h = Rotl(h, 27) * kP1 + kP3;
  }
  for (; i < bytes; ++i) {
    h ^= p[i] * kP3;
    h = Rotl(h, 11) * kP1;
  }
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

std::string SoundCache::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tombsweep/sounds";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.cache/tombsweep/sounds";
  return {};
}

uint64_t SoundCache::KeyOf(std::string_view path) {
  const std::string inputs = std::string(kSoundRecipeHash) + "|" + std::string(path) + "|" +
                             std::to_string(AudioClip::kSampleRate);
  return Checksum(inputs.data(), inputs.size());
}

std::string SoundCache::FileOf(const std::string& directory, std::string_view path) {
  // Sound paths are our own constants ("Music/Maze"); anything but letters and digits becomes
  // an underscore, so a name never leaves the directory.
  std::string name;
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  return directory + "/" + name + ".sound";
}

SoundCache::Result SoundCache::Read(const std::string& directory, std::string_view path,
                                    uint64_t key) {
  Result result;
  if (directory.empty()) {
    result.miss = Miss::Absent;
    return result;
  }
  const std::string file = FileOf(directory, path);
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    result.miss = Miss::Absent;
    return result;
  }
  result.miss = Miss::Damaged;
  Header h{};
  if (std::fread(&h, sizeof h, 1, f.get()) != 1 || std::memcmp(h.magic, kMagic, 8) != 0)
    return result;
  if (h.key != key) {
    result.miss = Miss::Stale;
    return result;
  }
  // No sound is made empty, so a file of no samples is damaged too (else it would silence the
  // sound for good: a hit is never made again).
  if ((h.channels != 1 && h.channels != 2) || h.format > 1 || h.samples == 0 ||
      h.samples % h.channels != 0)
    return result;
  const size_t sampleBytes = h.format == 0 ? sizeof(float) : sizeof(int16_t);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size < sizeof h || h.samples > (size - sizeof h) / sampleBytes ||
      size != sizeof h + h.samples * sampleBytes)
    return result;
  const int channels = static_cast<int>(h.channels);
  const std::string name(path);
  auto load = [&](auto& samples) {
    samples.resize(h.samples);
    const size_t bytes = samples.size() * sampleBytes;
    return (bytes == 0 || std::fread(samples.data(), bytes, 1, f.get()) == 1) &&
           ChecksumOf(h, samples.data(), bytes) == h.checksum;
  };
  if (h.format == 0) {
    std::vector<float> samples;
    if (!load(samples)) return result;
    result.clip = AudioClip::FromFloat(name, channels, std::move(samples));
  } else {
    std::vector<int16_t> samples;
    if (!load(samples)) return result;
    result.clip = AudioClip::FromInt16(name, channels, std::move(samples));
  }
  result.miss = Miss::None;
  return result;
}

bool SoundCache::Write(const std::string& directory, std::string_view path, uint64_t key,
                       const AudioClip& clip) {
  if (directory.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  const bool isFloat = clip.Format() == SampleFormat::Float32;
  const void* data = isFloat ? static_cast<const void*>(clip.FloatSamples().data())
                             : static_cast<const void*>(clip.Int16Samples().data());
  const size_t samples = isFloat ? clip.FloatSamples().size() : clip.Int16Samples().size();
  const size_t bytes = samples * (isFloat ? sizeof(float) : sizeof(int16_t));
  Header h{};
  std::memcpy(h.magic, kMagic, 8);
  h.key = key;
  h.channels = static_cast<uint32_t>(clip.Channels());
  h.format = isFloat ? 0 : 1;
  h.samples = samples;
  h.checksum = ChecksumOf(h, data, bytes);

  // A name of its own per writer: other threads or another copy of the game may be writing the
  // same sound at the same time.
  const std::string file = FileOf(directory, path);
  std::ostringstream tmp;
  static const unsigned process = std::random_device{}();
  static std::atomic<unsigned> serial{0};
  tmp << file << ".tmp" << process << "-" << std::this_thread::get_id() << "-" << serial++;
  const std::string temporary = tmp.str();
  bool ok = false;
  {
    File f(std::fopen(temporary.c_str(), "wb"));
    ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
         (bytes == 0 || std::fwrite(data, bytes, 1, f.get()) == 1);
    if (f) ok = std::fclose(f.release()) == 0 && ok;
  }
  if (ok) {
    std::filesystem::rename(temporary, file, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(temporary, ec);
  return ok;
}

}  // namespace ts
