/*
 * Keeps drives in memory and serves them through the Simple File System and File protocols.
 * AddDrive installs a drive whose OpenVolume makes an OpenFile for the root, and OpenOther makes
 * more from there. A handle holds only a path, a position and its write permission; contents are
 * looked up in the Drive at each call, so handles on one file see each other's changes. Resolve
 * turns the caller's names into the drive's own spelling, which the exact lookups elsewhere depend
 * on.
 */
#include "tests/support/firmware/drives.h"

#include <algorithm>
#include <deque>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/memory.h"

namespace fake {
namespace {

using Path = std::u16string;

// A deque, because adding at its end leaves references to earlier drives valid. AddDrive's callers
// and open files hold such references.
std::deque<Drive> gDrives;

// The folder of EFI\Boot is EFI, and the folder of a top-level name is the root, an empty path.
// The root is its own folder.
Path FolderOf(const Path& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == Path::npos ? Path() : path.substr(0, slash);
}

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
Path NameOf(const Path& path) { return path.substr(path.rfind(u'\\') + 1); }

// Every file and folder but the root.
std::set<Path> AllPaths(const Drive& drive) {
  std::set<Path> paths;
  const auto add = [&paths](Path path) {
    for (; !path.empty(); path = FolderOf(path)) paths.insert(path);
  };
  for (const auto& file : drive.files) add(file.first);
  std::ranges::for_each(drive.folders, add);
  return paths;
}

// Compares exactly, so the path must come from Resolve. The root exists even on an empty drive.
bool Exists(const Drive& drive, const Path& path) { return path.empty() || AllPaths(drive).contains(path); }

// The path that `name` leads to from a folder, spelled as the drive spells it.
Path Resolve(const Drive& drive, Path path, std::u16string_view name) {
  // A leading backslash starts again from the root, whatever folder the caller came from.
  if (name.starts_with(u'\\')) path.clear();
  while (!name.empty()) {
    const std::u16string_view step = name.substr(0, name.find(u'\\'));
    name.remove_prefix(std::min(name.size(), step.size() + 1));
    if (step == u"..") {
      path = FolderOf(path);
    } else if (!step.empty() && step != u".") {
      path.append(path.empty() ? u"" : u"\\").append(step);
      // Corrects the spelling after each step, so that the next one builds on it: with EFI\Boot on
      // the drive, efi\BOOT becomes EFI, then EFI\BOOT, then EFI\Boot. A name that is not found
      // keeps the caller's spelling, which a new file then gets.
      for (const Path& known : AllPaths(drive)) {
        if (EqualsIgnoringCase(known, path)) path = known;
      }
    }
  }
  return path;
}

size_t FreeSpace(const Drive& drive) {
  size_t used = 0;
  for (const auto& file : drive.files) used += file.second.size();
  // The files can be filled directly, past the capacity, so the subtraction stops at zero instead
  // of wrapping.
  return drive.capacity - std::min(used, drive.capacity);
}

// Builds the info with its name behind it; the size covers both and the terminator. A path that is
// not among the files is described as a folder.
Bytes Describe(const Drive& drive, const Path& path, const Path& name) {
  efi::FileInfo info{.size = sizeof info + (name.size() + 1) * sizeof(char16_t)};
  if (const auto file = drive.files.find(path); file != drive.files.end()) {
    info.file_size = info.physical_size = file->second.size();
  } else {
    info.attributes = efi::FileAttribute::Directory;
  }
  return ByteWriter().Write(info).Utf16Z(name).Take();
}

class OpenFile : public efi::FileProtocol {
 public:
  OpenFile(Drive& drive, Path path, bool writable)
      : FileProtocol{.Open = Call<&OpenFile::OpenOther>,
                     .Close = Call<&OpenFile::Release>,
                     .Delete = Call<&OpenFile::Remove>,
                     .Read = Call<&OpenFile::ReadNext>,
                     .Write = Call<&OpenFile::WriteNext>,
                     .GetPosition = Call<&OpenFile::Tell>,
                     .SetPosition = Call<&OpenFile::Seek>,
                     .GetInfo = Call<&OpenFile::ReadInfo>,
                     .SetInfo = Call<&OpenFile::WriteInfo>,
                     .Flush = [](Self*) { return Status::Success; }},
        drive_(drive),
        path_(std::move(path)),
        writable_(writable) {
    ++drive_.open_handles;
  }

 private:
  // Turns the protocol's plain function pointers into member calls. The cast holds because these
  // pointers are set only in OpenFile's constructor.
  template <auto kMember, typename... Arguments>
  static Status Call(Self* self, Arguments... arguments) {
    return (static_cast<OpenFile*>(self)->*kMember)(arguments...);
  }

  // Null for a folder.
  Bytes* contents() { return drive_.files.contains(path_) ? &drive_.files[path_] : nullptr; }

  // The request is recorded before any check, so refused ones are listed too. Create opens an
  // existing file with its contents kept, and makes a new one only in a folder that exists. The
  // new handle lives until Close or Delete.
  Status OpenOther(Self** file, const char16_t* name, efi::FileMode mode, uint64_t attributes) {
    const Path path = Resolve(drive_, path_, name);
    drive_.opened.push_back(path);
    if (mode != efi::FileMode::Read && drive_.read_only) return Status::WriteProtected;
    if (!Exists(drive_, path)) {
      if (mode != efi::FileMode::Create || !Exists(drive_, FolderOf(path))) return Status::NotFound;
      if (attributes & static_cast<uint64_t>(efi::FileAttribute::Directory)) {
        drive_.folders.insert(path);
      } else {
        drive_.files[path] = {};
      }
    }
    *file = new OpenFile(drive_, path, mode != efi::FileMode::Read);
    return Status::Success;
  }

  Status Release() {
    --drive_.open_handles;
    delete this;
    return Status::Success;
  }

  // Closes the handle whether or not the deletion worked. The result is taken first, since Release
  // destroys this object. A folder that exists only through its files is not in `folders`, so
  // deleting it gives the warning.
  Status Remove() {
    const bool removed = writable_ && (drive_.files.erase(path_) || drive_.folders.erase(path_));
    Release();
    return removed ? Status::Success : Status::WarnDeleteFailure;
  }

  Status ReadNext(size_t* size, void* buffer) {
    if (!contents()) return ReadEntry(size, buffer);
    // A position exactly at the end is no error: the read succeeds with a size of 0.
    if (position_ > contents()->size()) return Status::DeviceError;
    *size = std::min<size_t>(*size, contents()->size() - position_);
    std::copy_n(contents()->data() + position_, *size, static_cast<uint8_t*>(buffer));
    position_ += *size;
    return Status::Success;
  }

  // For a folder the position counts entries, not bytes. The list is built anew on each call, so
  // files added or removed between calls shift what comes next. The root has no dot entries.
  Status ReadEntry(size_t* size, void* buffer) {
    std::vector<Bytes> entries;
    if (!path_.empty()) entries = {Describe(drive_, path_, u"."), Describe(drive_, FolderOf(path_), u"..")};
    for (const Path& path : AllPaths(drive_)) {
      if (FolderOf(path) == path_) entries.push_back(Describe(drive_, path, NameOf(path)));
    }
    if (position_ >= entries.size()) {
      *size = 0;
      return Status::Success;
    }
    const Status status = CopyOut(entries[position_], size, buffer);
    // Stays on the entry after an error, so the caller can ask for it again with a larger buffer.
    if (!IsError(status)) ++position_;
    return status;
  }

  Status WriteNext(size_t* size, const void* buffer) {
    if (!contents()) return Status::Unsupported;
    // Grows the file when the write reaches past its end and never shrinks it. This comes before
    // data() is taken, since resizing may move the contents, and it also refuses handles that are
    // not writable.
    if (const Status status = Resize(std::max<size_t>(contents()->size(), position_ + *size));
        IsError(status)) {
      *size = 0;
      return status;
    }
    std::copy_n(static_cast<const uint8_t*>(buffer), *size, contents()->data() + position_);
    position_ += *size;
    return Status::Success;
  }

  Status Resize(size_t size) {
    if (!writable_) return Status::AccessDenied;
    // With 10 bytes free, a file of 60 may grow to 70. Shrinking passes even on a full drive.
    if (size > contents()->size() + FreeSpace(drive_)) return Status::VolumeFull;
    contents()->resize(size);
    return Status::Success;
  }

  Status Tell(uint64_t* position) {
    *position = position_;
    return Status::Success;
  }

  Status Seek(uint64_t position) {
    constexpr uint64_t kEndOfFile = UINT64_MAX;
    position_ = position == kEndOfFile && contents() ? contents()->size() : position;
    return Status::Success;
  }

  Status ReadInfo(const Guid* type, size_t* size, void* buffer) {
    if (*type == efi::FileInfo::kGuid) return CopyOut(Describe(drive_, path_, NameOf(path_)), size, buffer);
    if (*type != efi::FileSystemInfo::kGuid) return Status::Unsupported;
    const efi::FileSystemInfo info{.size = sizeof info + (drive_.label.size() + 1) * sizeof(char16_t),
                                   .read_only = drive_.read_only,
                                   .volume_size = drive_.capacity,
                                   .free_space = FreeSpace(drive_),
                                   .block_size = 512};
    return CopyOut(ByteWriter().Write(info).Utf16Z(drive_.label).span(), size, buffer);
  }

  // Resizes and renames files.
  Status WriteInfo(const Guid* type, size_t size, const void* buffer) {
    if (*type != efi::FileInfo::kGuid || !contents()) return Status::Unsupported;
    ByteReader in(ByteSpan(static_cast<const uint8_t*>(buffer), size));
    const auto info = in.Read<efi::FileInfo>();
    const Path path = Resolve(drive_, FolderOf(path_), in.Utf16Z());
    // Checked before the resize, so a refused name leaves the size alone. The file's own path is
    // allowed, which is how a caller changes only the size.
    if (path != path_ && Exists(drive_, path)) return Status::AccessDenied;
    if (const Status status = Resize(info.file_size); IsError(status)) return status;
    // Moves the map node to its new key without copying the contents. The resize has to come
    // earlier because it finds the file by its old path.
    auto file = drive_.files.extract(path_);
    file.key() = path_ = path;
    drive_.files.insert(std::move(file));
    return Status::Success;
  }

  Drive& drive_;
  Path path_;
  bool writable_;
  uint64_t position_ = 0;
};

}  // namespace

Drive& AddDrive(efi::Handle handle) {
  Drive& drive = gDrives.emplace_back();
  // The root handle is not writable, yet files can be created through it: OpenOther looks at the
  // requested mode and the drive, not at the handle it is called on.
  drive.OpenVolume = [](efi::SimpleFileSystemProtocol* self, efi::FileProtocol** root) {
    *root = new OpenFile(*static_cast<Drive*>(self), {}, /*writable=*/false);
    return Status::Success;
  };
  InstallProtocol<efi::SimpleFileSystemProtocol>(handle, drive);
  drive.handle = handle;
  return drive;
}

}  // namespace fake
