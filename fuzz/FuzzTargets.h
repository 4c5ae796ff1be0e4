#pragma once
// The program's outside-input boundaries, each as one function of a byte string, shared by the
// coverage-guided fuzzers in this folder and the test that replays their corpora in the normal
// build. Every function feeds the bytes through the same code the game runs and checks what must
// hold whatever the bytes are: a refusal comes with one non-empty line of message, an accepted
// input is well formed. It returns the first broken rule, or empty when all held. Crashes, hangs,
// leaks and undefined behaviour are caught by the sanitizers around it.
#include <string>
#include <string_view>

namespace ts {

class FuzzTargets {
 public:
  // The `--input` timeline parser.
  static std::string Input(std::string_view bytes);
  // Every content table reader (worlds, zombies, bosses, store prices) on the same bytes.
  static std::string Tables(std::string_view bytes);
  // The preference store opened on the bytes as its database file, then read and written.
  // The file lives in a scratch folder of its own under `scratchRoot`.
  static std::string Store(std::string_view bytes, const std::string& scratchRoot);
  // The command line: words separated by NUL or newline bytes, read as the program reads them
  // but nothing run (no game, no maze built, the `prefs` command on the store in memory).
  static std::string Cli(std::string_view bytes);
  // A font file as the UI loads it: its metrics, glyph boxes, kerning and the distance fields
  // of a few glyphs.
  static std::string FontFile(std::string_view bytes);
  // A PNG file as a picture is read (the tests read screenshots back this way).
  static std::string PictureFile(std::string_view bytes);
  // A file of the sound cache as the sound bank reads it at start-up. The first byte is not part
  // of the file: its bit 0 writes the key of this build into the header and bit 1 mends the
  // header's checksum, so that mutations also reach the samples and the clip made of them. The
  // file lives in a scratch folder of its own under `scratchRoot`.
  static std::string SoundCacheFile(std::string_view bytes, const std::string& scratchRoot);
  // Where targets that write files keep them: $TMPDIR, else /dev/shm when writable, else /tmp.
  static std::string ScratchRoot();
};

}  // namespace ts
