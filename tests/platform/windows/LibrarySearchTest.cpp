// A library that the program loads by its name alone: Windows' default
// search tries the current folder, which the program's own search leaves
// out.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/SharedLibrary.h"

namespace zonivo {
namespace {

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

TEST(LibrarySearchTest, ALibraryInTheCurrentFolderIsNotLoadedByItsName) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zonivo-search";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(ProgramFolder() / "libcurl.dll", folder / "zonivo-probe.dll",
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);

  HMODULE found = LoadLibraryW(L"zonivo-probe.dll");
  ASSERT_NE(found, nullptr) << "the default search does not try the current folder here";
  FreeLibrary(found);
  SearchLibrariesInTrustedFoldersOnly();
  found = LoadLibraryW(L"zonivo-probe.dll");
  EXPECT_EQ(found, nullptr);
  if (found) FreeLibrary(found);

  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zonivo
