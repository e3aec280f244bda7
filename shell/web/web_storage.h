#pragma once

// Where the page keeps its files. The quick-save file lives in the browser's own storage
// (the page's store, browser_store.h); kStorageFolder is the folder under which earlier
// versions of the page kept it, still read while the store holds none of its own. A file the
// user opens from the disk is put into the opened-file folder, under the quick-save file's
// name, before the page posts web::kFileOpened; a file larger than a quick-save is not put
// there at all.
namespace web {
inline constexpr char kStorageFolder[] = "/qub";
inline constexpr char kOpenedFileFolder[] = "/opened";
}  // namespace web
