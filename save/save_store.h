#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// Where the program keeps its one quick-save file, bytes in and bytes out: a folder on the
// desktop, the browser's storage on the web page. The Save Game and Load Game commands go
// through it and nothing else.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // The stored file's bytes, read afresh at each call (another program or page may have
  // saved since). Nothing when there is no file, it cannot be read, or it holds more than
  // maxBytes, which is known before it is read.
  virtual std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes) = 0;

  // True only once bytes are the stored file as a whole; false leaves it as it was.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

// The desktop's store: the file at path, relative paths taken in the working directory at
// the time of each call. Written as SaveFileBytes writes, read as ReadRegularFile reads.
class FolderSaveStore : public SaveStore {
 public:
  explicit FolderSaveStore(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes) override;
  bool Write(std::span<const std::uint8_t> bytes) override;

 private:
  std::filesystem::path path_;
};
