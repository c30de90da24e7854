/*
 * Checks that splitFileName completes a name to an absolute, normalised path and splits it into
 * drive, directory, base name and extension. The cases cover doubled separators and dot segments,
 * an extension taken from the last dot and cut to five characters, and a trailing-separator name
 * with no base name. A relative name is checked against the process's current directory, and
 * completeFileName against a std::filesystem join. A completed name of 260 characters still
 * splits, while one of 261 gives blank pieces.
 */
#include "engine/path_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace veldor {
namespace {

#if defined(_WIN32)
// A name is absolute only with its drive, and the pieces show the system's separator.
const std::string kDrive = "C:";
// On Windows the expected directories are written with '/' and turned into backslashes here, so
// they match the pieces the system separator produces.
std::string native(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
#else
const std::string kDrive;
// Elsewhere the separator is already '/', so expected names pass through unchanged.
std::string native(std::string path) { return path; }
#endif

// One input name and its expected pieces; the name is prefixed with kDrive so that it is absolute
// on both systems.
struct SplitCase {
  std::string name;
  const char* directory;
  const char* baseName;
  const char* extension;
};

TEST(PathPiecesTest, SplitsTheCompletedName) {
  const SplitCase cases[] = {
      {"/work/site/problem.dat", "/work/site/", "problem", ".dat"},
      {"/work//site/./x/../problem.dat", "/work/site/", "problem", ".dat"},
      {"/a/b.c.d", "/a/", "b.c", ".d"},                // the extension starts at the last dot
      {"/a/report.result", "/a/", "report", ".resu"},  // cut to five characters
      {"/a/noextension", "/a/", "noextension", ""},
      {"/a/trailing.", "/a/", "trailing", "."},
      {"/a/dir/", "/a/dir/", "", ""},
  };
  for (const SplitCase& c : cases) {
    const PathPieces pieces = splitFileName(kDrive + c.name);
    // Pieces are compared after trimmed() because they carry padding, as the three-space blank
    // drive at the end of this file shows.
    EXPECT_EQ(pieces.drive.trimmed(), kDrive) << c.name;
    EXPECT_EQ(pieces.directory.trimmed(), native(c.directory)) << c.name;
    EXPECT_EQ(pieces.baseName.trimmed(), c.baseName) << c.name;
    EXPECT_EQ(pieces.extension.trimmed(), c.extension) << c.name;
  }
}

TEST(PathPiecesTest, ARelativeNameIsCompletedAgainstTheCurrentDirectory) {
  const std::filesystem::path current = std::filesystem::current_path();
  const PathPieces pieces = splitFileName("problem.dat");
  // The expected drive is the current path's root name, and the expected directory is its root
  // directory plus relative path, where the appended "" adds the closing separator.
  EXPECT_EQ(pieces.drive.trimmed(), current.root_name().string());
  EXPECT_EQ(pieces.directory.trimmed(),
            (current.root_directory() / current.relative_path() / "").string());
  EXPECT_EQ(pieces.baseName.trimmed(), "problem");
  // "sub/../" is folded away, so the completed name equals the current directory joined with
  // problem.dat; the result is dereferenced, so a value is expected here.
  EXPECT_EQ(*completeFileName("sub/../problem.dat"), (current / "problem.dat").string());
}

TEST(PathPiecesTest, ACompletedNameOver260CharactersGivesBlankPieces) {
  const std::string root = kDrive + "/";
  // The directory is always 252 characters: "/" plus 250 'd' plus "/" on POSIX, or "C:/" plus 248
  // 'd' plus "/" on Windows. Adding "abcd.dat" (8) gives 260, the longest name that still splits,
  // and "abcde.dat" (9) gives 261.
  const std::string directory = root + std::string(251 - root.size(), 'd') + "/";  // 252
  const std::string fits = directory + "abc.dat";                                  // 259
  ASSERT_EQ((directory + "abcd.dat").size(), 260u);
  EXPECT_EQ(splitFileName(directory + "abcd.dat").baseName.trimmed(), "abcd");
  EXPECT_EQ(splitFileName(fits).extension.trimmed(), ".dat");

  const PathPieces tooLong = splitFileName(directory + "abcde.dat");  // 261
  EXPECT_EQ(tooLong.directory.trimmed(), "");
  EXPECT_EQ(tooLong.baseName.trimmed(), "");
  EXPECT_EQ(tooLong.extension.trimmed(), "");
  // A blank drive is checked untrimmed through view(): three spaces, not an empty piece.
  EXPECT_EQ(tooLong.drive.view(), "   ");
}

}  // namespace
}  // namespace veldor
