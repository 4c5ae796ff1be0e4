// Reading PNG files: a picture written by the game reads back; files that are cut short, claim
// chunks longer than themselves or pictures too large are refused with one message before any
// pixel is decoded; an empty data chunk, which the format allows, changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace ts {
namespace {

using Bytes = std::vector<uint8_t>;

// A 3 x 2 picture as the screenshot writer saves it.
Bytes SavedPng(Image& picture) {
  Bytes px(6 * 4, 255);
  for (size_t i = 0; i < 6; ++i) {
    px[i * 4] = uint8_t(40 * i);
    px[i * 4 + 1] = 200;
    px[i * 4 + 2] = uint8_t(255 - i);
  }
  picture = Image(3, 2, px);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("png-read-" + std::to_string(getpid()))).string();
  EXPECT_TRUE(picture.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  return bytes;
}

// Where the chunk of that type starts (its length field), or the size when there is none.
size_t ChunkAt(const Bytes& png, const char* type) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) |
                          (size_t{png[at + 2]} << 8) | png[at + 3];
    if (std::equal(type, type + 4, png.begin() + at + 4)) return at;
    at += 12 + length;
  }
  return png.size();
}

void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

TEST(PngRead, DamagedFilesAreRefusedOnceAndHarmlessOddsAreRead) {
  Image picture;
  const Bytes good = SavedPng(picture);
  ASSERT_NE(ChunkAt(good, "IDAT"), good.size());

  Bytes emptyData = good;  // an empty data chunk before the real one
  const Bytes empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  emptyData.insert(emptyData.begin() + ChunkAt(good, "IDAT"), empty.begin(), empty.end());
  Bytes trailing = good;  // bytes after the end chunk
  trailing.resize(trailing.size() + 5, 0xFF);
  Bytes longChunk = good;  // a data chunk claiming 1.8 GB
  PutU32(longChunk, ChunkAt(good, "IDAT"), 0x6C000000);
  Bytes huge = good;  // a header asking for 20000 x 20000 pixels
  PutU32(huge, ChunkAt(good, "IHDR") + 8, 20000);
  PutU32(huge, ChunkAt(good, "IHDR") + 12, 20000);
  Bytes wide = good;  // within the side limit, over the pixel limit
  PutU32(wide, ChunkAt(good, "IHDR") + 8, 8000);
  PutU32(wide, ChunkAt(good, "IHDR") + 12, 8000);
  const Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));

  struct {
    const char* name;
    const Bytes& bytes;
    bool reads;
  } cases[] = {
      {"as written", good, true},          {"empty data chunk", emptyData, true},
      {"bytes after the end", trailing, true}, {"chunk longer than the file", longChunk, false},
      {"huge header", huge, false},        {"too many pixels", wide, false},
      {"cut in half", cut, false},         {"empty file", Bytes{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Capture log;
    const std::optional<Image> read = Image::FromPng(c.bytes, "test.png");
    ASSERT_EQ(read.has_value(), c.reads);
    if (read) {
      EXPECT_EQ(read->Width(), 3);
      EXPECT_EQ(read->Pixels(), picture.Pixels());
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("test.png", LogLevel::Error));
    }
  }
}

}  // namespace
}  // namespace ts
