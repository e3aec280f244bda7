#pragma once

// Where the page keeps its files. The program runs in the storage folder, which the page
// keeps in the browser's persistent storage, so its quick-save file outlives the page; a
// file the user opens from the disk is put into the opened-file folder, under the
// quick-save file's name, before the page posts web::kFileOpened.
namespace web {
inline constexpr char kStorageFolder[] = "/qub";
inline constexpr char kOpenedFileFolder[] = "/opened";
}  // namespace web

#include <filesystem>

// The two folders of one run; tests put them elsewhere.
struct WebFolders {
  std::filesystem::path storage = web::kStorageFolder;
  std::filesystem::path opened = web::kOpenedFileFolder;
};
