#pragma once

// Where the page keeps its files. The quick-save file lives in the browser's own storage
// (the page's store, browser_store.h); kStorageFolder is the folder under which earlier
// versions of the page kept it, still read while the store holds none of its own.
namespace web {
inline constexpr char kStorageFolder[] = "/qub";
}  // namespace web
