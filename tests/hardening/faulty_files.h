// A file system that fails as real disks and names do, over the in-memory
// one: names with a colon are refused (bad file name), names in a folder
// have no such folder (path not found), names starting with Z are on a drive
// without a medium, names starting with K are refused access; and one write
// in `writeOdds` fails with "Disk full". Seeded, so that a run is
// reproducible.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/file_system.h"
#include "tests/support/memory_file_system.h"

namespace travex::hardening {

class FaultyFiles : public platform::FileSystem {
 public:
  FaultyFiles(testing::MemoryFileSystem& disk, std::uint32_t seed, unsigned writeOdds)
      : disk_(disk), rng_(seed), writeOdds_(writeOdds) {}

  platform::RuntimeError open(const std::string& path, platform::OpenMode mode,
                              std::unique_ptr<platform::File>& file) override {
    using enum platform::RuntimeError;
    if (const platform::RuntimeError refused = refusal(path); refused != none) return ++faults, refused;
    std::unique_ptr<platform::File> inner;
    platform::RuntimeError code = disk_.open(path, mode, inner);
    if (code == none) file = std::make_unique<FaultyFile>(*this, std::move(inner));
    if (code == none && mode == platform::OpenMode::read && path.ends_with(".cad")) ++dataFileOpens;
    return code;
  }
  platform::RuntimeError replace(const std::string& path, platform::Durability durability,
                                 std::unique_ptr<platform::Replacement>& file) override {
    using enum platform::RuntimeError;
    if (const platform::RuntimeError refused = refusal(path); refused != none) return ++faults, refused;
    std::unique_ptr<platform::Replacement> inner;
    platform::RuntimeError code = disk_.replace(path, durability, inner);
    if (code == none) file = std::make_unique<FaultyReplacement>(*this, std::move(inner));
    return code;
  }
  platform::RuntimeError remove(const std::string& path) override { return disk_.remove(path); }
  platform::RuntimeError rename(const std::string& from, const std::string& to) override {
    return disk_.rename(from, to);
  }

  // How many failures were given so far; how often a beam data file was
  // opened for reading (tested or read).
  std::uint64_t faults = 0;
  std::uint64_t dataFileOpens = 0;

 private:
  static platform::RuntimeError refusal(const std::string& path) {
    using enum platform::RuntimeError;
    std::string name = path.substr(path.find_last_of('/') + 1);
    return path.find(':') != std::string::npos  ? badFileName
           : path.find('/') != std::string::npos ? pathNotFound
           : name.starts_with('Z')               ? diskNotReady
           : name.starts_with('K')               ? pathFileAccess
                                                  : none;
  }
  bool writeFails() { return writeOdds_ != 0 && rng_() % writeOdds_ == 0; }

  class FaultyReplacement : public platform::Replacement {
   public:
    FaultyReplacement(FaultyFiles& owner, std::unique_ptr<platform::Replacement> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    platform::RuntimeError write(std::string_view bytes) override {
      if (owner_.writeFails()) return ++owner_.faults, platform::RuntimeError::diskFull;
      return inner_->write(bytes);
    }
    platform::RuntimeError commit() override {
      done_ = true;
      return inner_->commit();
    }
    void abandon() override {
      done_ = true;
      inner_->abandon();
    }

   private:
    FaultyFiles& owner_;
    std::unique_ptr<platform::Replacement> inner_;
  };

  class FaultyFile : public platform::File {
   public:
    FaultyFile(FaultyFiles& owner, std::unique_ptr<platform::File> inner) : owner_(owner), inner_(std::move(inner)) {}
    platform::RuntimeError write(std::string_view bytes) override {
      if (owner_.writeFails()) return ++owner_.faults, platform::RuntimeError::diskFull;
      return inner_->write(bytes);
    }
    platform::RuntimeError read(char* buffer, std::size_t capacity, std::size_t& got) override {
      return inner_->read(buffer, capacity, got);
    }
    platform::RuntimeError close() override { return inner_->close(); }

   private:
    FaultyFiles& owner_;
    std::unique_ptr<platform::File> inner_;
  };

  testing::MemoryFileSystem& disk_;
  std::mt19937 rng_;
  unsigned writeOdds_;
};

}  // namespace travex::hardening
