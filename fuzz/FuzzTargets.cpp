/*
 * Holds the checks behind the fuzz targets. Each one feeds arbitrary bytes to a reader, accepts a
 * refusal if it is properly reported, and otherwise tests that the accepted result keeps its
 * promises. An empty return means no problem was found; other text describes the broken rule, and
 * the caller decides how to fail. The store and sound checks also write a scratch directory, which
 * they clear before and after use, and the store and command line checks share the one global
 * Prefs, so they close it when done.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "content/audio/SoundCache.h"
#include "content/boss/BossModel.h"
#include "content/boss/BossesConfigReader.h"
#include "content/enemies/ZombiesConfigReader.h"
#include "content/maze/WorldsTable.h"
#include "content/models/ZombieModel.h"
#include "content/store/StoreTable.h"
#include "platform/core/Log.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Image.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Font.h"

namespace ts {

namespace {

// A refusal's message: present, and one line.
std::string CheckMessage(const std::string& what, const std::string& message) {
  if (message.empty()) return what + " was refused without a message";
  if (message.find('\n') != std::string::npos)
    return what + " was refused with a message of more than one line: " + message;
  return {};
}

}  // namespace

std::string FuzzTargets::Input(std::string_view bytes) {
  Log::Capture quiet;
  InputTimeline timeline;
  std::string error;
  if (!timeline.Parse(std::string(bytes), error)) {
    // A caller that ignores the result must not be left with half a script.
    if (!timeline.Events().empty()) return "a refused timeline kept events";
    return CheckMessage("the timeline", error);
  }
  using Kind = InputTimeline::Event::Kind;
  const auto& events = timeline.Events();
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    // The finite test is needed as well, because NaN < 0 is false and infinity is not negative.
    if (!std::isfinite(e.time) || e.time < 0) return "an event has a time that is not >= 0";
    if (i > 0 && events[i - 1].segment > e.segment) return "events are out of segment order";
    // Times are compared only between neighbours in the same segment, and not across a WaitPanel
    // event. Time 5 in segment 0 followed by time 1 in segment 1 is accepted.
    if (i > 0 && events[i - 1].segment == e.segment && events[i - 1].kind != Kind::WaitPanel &&
        e.kind != Kind::WaitPanel && events[i - 1].time > e.time)
      return "events are out of time order";
    if ((e.kind == Kind::PressUi || e.kind == Kind::Shot || e.kind == Kind::WaitPanel) &&
        e.text.empty())
      return "an event that names a widget, file or panel names nothing";
    if ((e.kind == Kind::Key || e.kind == Kind::KeyHold || e.kind == Kind::KeyRelease) &&
        e.key == KeyCode::None)
      return "a key event has no key";
  }
  return {};
}

std::string FuzzTargets::Tables(std::string_view bytes) {
  Log::Capture quiet;
  // All the readers get the same bytes, so a valid table of one kind also tests how the others
  // refuse it.
  const std::string text(bytes);
  std::string problem;
  {
    std::string error;
    if (!WorldsTable::Parse(text, WorldsTable::kFileName, error))
      problem = CheckMessage("worlds.json", error);
    if (!problem.empty()) return problem;
  }
  {
    // Each reader starts with its own empty message, so text left by an earlier refusal cannot
    // hide a missing one.
    std::string error;
    if (!ZombiesConfigReader::Parse(text, ZombiesConfigReader::FILE_NAME,
                                    ZombieModel::kVariantCount, error))
      problem = CheckMessage("zombies.json", error);
    if (!problem.empty()) return problem;
  }
  {
    std::string error;
    if (!BossesConfigReader::Parse(text, BossesConfigReader::FILE_NAME, BossModel::kModelCount,
                                   error))
      problem = CheckMessage("bosses.json", error);
    if (!problem.empty()) return problem;
  }
  {
    std::string error;
    auto table = StoreTable::Parse(text, StoreTable::FILE_NAME, error);
    if (!table) return CheckMessage("store.json", error);
    // Covers indexes 0 to ENTRIES - 1, so an accepted table must have no gaps.
    for (int i = 0; i <= StoreTable::ENTRIES - 1; ++i)
      if (!table->ForIndex(i))
        return "an accepted store table sells nothing at index " + std::to_string(i);
  }
  return {};
}

std::string FuzzTargets::Store(std::string_view bytes, const std::string& scratchRoot) {
  namespace fs = std::filesystem;
  // The error code overloads report failure here instead of throwing, so a file system error does
  // not end the run as an exception.
  std::error_code ec;
  // The process id keeps fuzzing processes that run side by side out of each other's files.
  const fs::path dir = fs::path(scratchRoot) / ("store-" + std::to_string(getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  {
    // The inner block closes the stream, so the bytes are flushed to the file before Prefs opens
    // it.
    std::ofstream file(dir / Prefs::kFileName, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string problem;
  {
    Log::Capture log;
    if (!Prefs::Open(dir.string())) {
      problem = "a damaged store could not be opened (it should be set aside)";
    } else {
      // What could be read: every entry, each read back with its own type.
      for (const PrefEntry& e : Prefs::Entries()) {
        // The fallback is the complement of the expected value, which differs from it for every
        // int: 5 gives -6. A key that is listed but not found therefore cannot pass.
        if (e.type == PrefType::Int && Prefs::GetInt(e.key, ~e.intValue) != e.intValue)
          problem = "an int entry reads back differently";
        if (e.type == PrefType::String && Prefs::GetString(e.key, "\x01") != e.stringValue)
          problem = "a string entry reads back differently";
      }
      // The results are dropped: these keys may be missing or hold the other type, and the reads
      // only have to return.
      Prefs::GetInt("Level", 1);
      Prefs::GetString("Weapons", "");
      // Writes either take or fail with a warning; what took reads back.
      if (Prefs::SetInt("Level", 7) && Prefs::GetInt("Level", 0) != 7)
        problem = "a written int does not read back";
      if (Prefs::SetString("Weapons", "1,0,0") && Prefs::GetString("Weapons", "") != "1,0,0")
        problem = "a written string does not read back";
      // Listing the entries after a deletion exercises the store once more in its changed state.
      Prefs::DeleteKey("Gold");
      Prefs::Entries();
    }
    // Closed while the capture is still active, so anything it logs is counted below.
    Prefs::Close();
    int warnings = 0;
    for (const LogLine& line : log.Lines())
      if (line.level != LogLevel::Info) ++warnings;
    // One line above Info level is allowed for the damage itself; a second means the same trouble
    // was reported repeatedly.
    if (problem.empty() && warnings > 1)
      problem = "opening and using a damaged store said so " + std::to_string(warnings) + " times";
    // The log is added only to a failure, to show what the store said on the way there.
    if (!problem.empty())
      for (const LogLine& line : log.Lines()) problem += "\n  log: " + line.text;
  }
  fs::remove_all(dir, ec);
  return problem;
}

std::string FuzzTargets::Cli(std::string_view bytes) {
  std::vector<std::string> words;
  std::string word;
  for (char c : bytes) {
    // Either a zero byte or a newline ends a word, so "a", newline, "b" gives two words and two
    // separators in a row give an empty one.
    if (c == '\0' || c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word needs no separator, and one trailing separator adds no extra word.
  if (!word.empty() || words.empty()) words.push_back(word);
  // A lone empty word stands for no arguments, so empty input and a single newline both run the
  // bare command.
  if (words.size() == 1 && words[0].empty()) words.clear();

  Log::Capture quiet;
  Prefs::Close();  // the prefs command edits a fresh store in memory
  std::ostringstream out, err;
  const int code = CommandLine::Run(words, out, err, CommandLine::Mode::Check);
  // Drops what the command stored, so the next input in this process starts from the same state.
  Prefs::Close();
  if (code != 0 && code != 1 && code != 2) return "exit code " + std::to_string(code);
  // Exit code 2 marks a bad command line, which must give exactly one line of error text, with or
  // without its final newline, and nothing on the normal output.
  if (code == 2) {
    std::string message = err.str();
    if (message.empty()) return "a bad command line gave no message";
    if (message.back() == '\n') message.pop_back();
    if (message.find('\n') != std::string::npos)
      return "a bad command line gave more than one line: " + message;
    if (!out.str().empty()) return "a bad command line also printed output";
  }
  return {};
}

std::string FuzzTargets::FontFile(std::string_view bytes) {
  Log::Capture quiet;
  std::string error;
  std::unique_ptr<Font> font =
      Font::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz.ttf", error);
  if (!font) return CheckMessage("the font", error);
  // The limit of 1e7 also rejects numbers that are finite but far too large to lay out.
  auto finite = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e7f; };
  if (!finite(font->Ascent()) || !finite(font->Descent()) || !finite(font->LineHeight()))
    return "an accepted font has metrics that are not finite";
  // Letters, digits and the signs the game's texts use, a code point the face surely lacks,
  // and the replacement mark the missing ones fall back to.
  const uint32_t points[] = {'A', 'g', '0', '7', '?', ' ', 0xD7, 0x2026, 0x20AC, 0xE000, 0xFFFD};
  for (uint32_t cp : points) {
    const Font::Glyph& g = font->GetGlyph(cp);
    if (!finite(g.advance)) return "a glyph's advance is not finite";
    // Written as a negated "all in order" so that NaN fails too, since every comparison with it is
    // false. Equal edges are allowed here.
    if (!g.empty && !(g.min.x <= g.max.x && g.min.y <= g.max.y && finite(g.min.x) &&
                      finite(g.max.x) && finite(g.min.y) && finite(g.max.y)))
      return "a glyph's box is not a box";
    if (!finite(font->Kerning('A', cp))) return "a kerning is not finite";
  }
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'7'}, uint32_t{0xFFFD}}) {
    const Font::Glyph& g = font->GetDrawableGlyph(cp);
    // Stricter than the test above: a glyph that is to be drawn needs a box with real width and
    // height.
    if (!g.empty && !(g.min.x < g.max.x && g.min.y < g.max.y))
      return "a drawn glyph's field box is empty";
  }
  return {};
}

std::string FuzzTargets::PictureFile(std::string_view bytes) {
  Log::Capture log;
  const std::optional<Image> image =
      Image::FromPng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz.png");
  if (!image) {
    // FromPng has no error parameter, so its refusal is read from the log. The count must be
    // exactly one, which also makes the access to the first line valid.
    if (log.Lines().size() != 1)
      return "a refused picture said so " + std::to_string(log.Lines().size()) + " times";
    return CheckMessage("the picture", log.Lines()[0].text);
  }
  if (image->Width() <= 0 || image->Height() <= 0 || image->Width() > Image::kMaxSide ||
      image->Height() > Image::kMaxSide ||
      static_cast<long>(image->Width()) * image->Height() > Image::kMaxPixels)
    return "an accepted picture has a size out of range";
  // Four bytes per pixel: a 2 by 3 picture must hold 24.
  if (image->Pixels().size() != static_cast<size_t>(image->Width()) * image->Height() * 4)
    return "an accepted picture's pixels do not fill it";
  return {};
}

std::string FuzzTargets::SoundCacheFile(std::string_view bytes, const std::string& scratchRoot) {
  namespace fs = std::filesystem;
  constexpr std::string_view kPath = "Music/Maze";
  // The cache file's header: magic (8 bytes), key (8), channels (4), format (4), samples (8),
  // checksum (8) over the header with the checksum 0 and then the samples' bytes.
  constexpr size_t kHeader = 40, kKeyAt = 8, kChecksumAt = 32;
  const uint64_t key = SoundCache::KeyOf(kPath);
  // The first input byte is not part of the file: its bit 0 asks for the right key and its bit 1
  // for a matching checksum. A value of 3 repairs both, so that changed bytes get past those two
  // tests to the code behind them, while 0 leaves the file as it came.
  const unsigned mode = bytes.empty() ? 0u : static_cast<unsigned char>(bytes[0]);
  std::string file(bytes.empty() ? bytes : bytes.substr(1));
  // A shorter file has no complete header to patch, and the copies below would write past its end.
  if (file.size() >= kHeader) {
    // Done before the checksum, which covers the key.
    if (mode & 1u) std::memcpy(file.data() + kKeyAt, &key, sizeof key);
    if (mode & 2u) {
      std::string header = file.substr(0, kHeader);
      std::memset(header.data() + kChecksumAt, 0, 8);
      // The header's sum, taken with its checksum field zeroed, seeds the sum over the samples, so
      // one value covers both parts.
      const uint64_t sum = SoundCache::Checksum(file.data() + kHeader, file.size() - kHeader,
                                                SoundCache::Checksum(header.data(), header.size()));
      std::memcpy(file.data() + kChecksumAt, &sum, sizeof sum);
    }
  }

  std::error_code ec;
  const fs::path dir = fs::path(scratchRoot) / ("sounds-" + std::to_string(getpid()));
  fs::remove_all(dir, ec);
  // Creates the main directory and, inside it, the one used for writing the clip again.
  fs::create_directories(dir / "again", ec);
  {
    std::ofstream out(SoundCache::FileOf(dir.string(), kPath), std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  // Wrapped in a lambda so that every early return still reaches the clean-up after it.
  std::string problem = [&]() -> std::string {
    using Miss = SoundCache::Miss;
    const SoundCache::Result r = SoundCache::Read(dir.string(), kPath, key);
    if (SoundCache::Read(dir.string(), kPath, key + 1).clip)
      return "a file was read under a key it was not made with";
    if (!r.clip) {
      // A result is either a clip or a reason, never both and never neither; Absent is wrong too,
      // because the file was just written.
      if (r.miss == Miss::None) return "a file gave no clip and no reason";
      if (r.miss == Miss::Absent) return "a file that is there was taken for absent";
      return {};
    }
    if (r.miss != Miss::None) return "a clip came with a reason for missing";
    const AudioClip& clip = *r.clip;
    if (clip.Name() != kPath) return "a cached clip is not named after its path";
    if (clip.IsEmpty()) return "a cached clip has no samples";
    const bool isFloat = clip.Format() == SampleFormat::Float32;
    // Samples belong in the list that matches the format, and the other list must be empty. A
    // stereo clip of 100 frames needs 200 values.
    const size_t stored = isFloat ? clip.FloatSamples().size() : clip.Int16Samples().size();
    const size_t other = isFloat ? clip.Int16Samples().size() : clip.FloatSamples().size();
    if ((clip.Channels() != 1 && clip.Channels() != 2) ||
        stored != clip.Frames() * static_cast<size_t>(clip.Channels()) || other != 0)
      return "a cached clip's samples do not fill its frames";
    for (float v : clip.FloatSamples())
      if (!std::isfinite(v)) return "a cached clip has a sample that is not finite";
    // What was read is written and read back as it is.
    const std::string again = (dir / "again").string();
    // Goes to a separate directory, so the read that follows cannot pick up the original file.
    if (!SoundCache::Write(again, kPath, key, clip)) return "a cached clip could not be written";
    const SoundCache::Result back = SoundCache::Read(again, kPath, key);
    // Exact comparison works for the float samples because NaN, which never equals itself, was
    // ruled out above.
    if (!back.clip || back.clip->Format() != clip.Format() ||
        back.clip->Channels() != clip.Channels() ||
        back.clip->Int16Samples() != clip.Int16Samples() ||
        back.clip->FloatSamples() != clip.FloatSamples())
      return "a cached clip does not read back as it was written";
    return {};
  }();
  fs::remove_all(dir, ec);
  return problem;
}

std::string FuzzTargets::ScratchRoot() {
  // A TMPDIR that is set but empty counts as not set.
  if (const char* t = std::getenv("TMPDIR"); t && *t) return t;
  // Tests for write access, not mere existence, and falls back to /tmp.
  return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

}  // namespace ts
