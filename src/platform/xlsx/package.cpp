/*
 * Moves a zip package between disk and memory with libzip, and puts finished bytes on disk in one
 * step. Reading turns the archive into a list of named byte strings; building takes such a list
 * and returns the bytes of a new archive, without touching the disk. The file writer knows nothing
 * of zip: it takes those bytes and replaces the target by a rename. The functions share no state
 * and report failure by false and a reason.
 */
#include "platform/xlsx/package.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xlsx::detail {

namespace {

// A workbook part larger than this is not a report template; the bound keeps a damaged or
// hostile package from taking the machine's memory.
constexpr zip_uint64_t kMaxEntryBytes = 64u * 1024u * 1024u;
// Bounds the sum of the parts: five of 60 MiB each pass the single limit, but the fifth brings the
// total to 300 MiB and the package is refused.
constexpr zip_uint64_t kMaxPackageBytes = 256u * 1024u * 1024u;

std::string zip_error_text(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

// On failure `entries` holds the parts read before the one that failed, so its content counts only
// when the result is true.
bool read_package(const std::string& path, std::vector<PackageEntry>& entries, std::string& reason)
{
    entries.clear();
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        // Without an archive there is no handle to ask for the error, only the code zip_open left.
        reason = zip_error_text(code);
        return false;
    }
    bool ok = true;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            reason = zip_strerror(archive);
            ok = false;
            break;
        }
        total += st.size;
        // Checked on the size the archive declares, before memory is taken for the part. The
        // single limit also catches a size so large that adding it would wrap the total.
        if (st.size > kMaxEntryBytes || total > kMaxPackageBytes) {
            reason = "it is too large to be a workbook";
            ok = false;
            break;
        }
        PackageEntry entry{st.name, std::string(static_cast<std::size_t>(st.size), '\0')};
        // Empty parts and folder entries are kept with empty data; there is nothing to read for
        // them.
        if (st.size > 0) {
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (file == nullptr) {
                reason = zip_strerror(archive);
                ok = false;
                break;
            }
            const zip_int64_t got = zip_fread(file, entry.data.data(), st.size);
            zip_fclose(file);
            // A short read counts as damage, since the rest of the buffer would still be the zero
            // bytes it was created with.
            if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
                reason = "a part of it cannot be read";
                ok = false;
                break;
            }
        }
        entries.push_back(std::move(entry));
    }
    // Reached on success and on failure alike. The reason was copied before, because
    // zip_strerror's text goes with the archive.
    zip_discard(archive);
    return ok;
}

bool build_package(const std::vector<PackageEntry>& entries, std::string& bytes, std::string& reason)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (memory == nullptr) {
        reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    // The archive takes over one reference to the source and drops it on closing; this second one
    // keeps the written bytes readable afterwards.
    zip_source_keep(memory);  // stays ours after zip_close
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        zip_source_free(memory);
        return false;
    }
    zip_error_fini(&error);

    bool ok = true;
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        // A name ending in '/' is a folder entry, as read_package delivers it, and has to be added
        // as one.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The buffer is only read while zip_close runs, and `entries` outlives it.
            zip_source_t* part = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
            if (part != nullptr) {
                index = zip_file_add(archive, entry.name.c_str(), part, ZIP_FL_ENC_UTF_8);
                // A successful zip_file_add hands the part to the archive; after a failed one it
                // is still ours to free.
                if (index < 0) zip_source_free(part);
                else zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
            }
        }
        if (index < 0) {
            reason = zip_strerror(archive);
            ok = false;
            break;
        }
    }
    if (!ok) {
        zip_discard(archive);
        zip_source_free(memory);
        return false;
    }
    // The compressing and writing happen here. A failed zip_close leaves the archive open, so it
    // must still be discarded.
    if (zip_close(archive) != 0) {
        reason = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(memory);
        return false;
    }

    zip_stat_t st;
    zip_stat_init(&st);
    // Closing the archive leaves the source closed for reading: its size is asked for, then it is
    // opened, read and closed like a file.
    if (zip_source_stat(memory, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(memory) != 0) {
        reason = "the package could not be assembled";
        zip_source_free(memory);
        return false;
    }
    bytes.assign(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got = st.size > 0 ? zip_source_read(memory, bytes.data(), st.size) : 0;
    zip_source_close(memory);
    zip_source_free(memory);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        reason = "the package could not be assembled";
        return false;
    }
    return true;
}

bool write_file_atomically(const std::string& path, const std::string& bytes, std::string& reason)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. "report.xlsx" gives "./.report.xlsx.XXXXXX"; mkstemp replaces the X's in place, so
    // `pattern` then holds the real name for the rename and the removal.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a report gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        // write may take fewer bytes than offered; the loop goes on from `written`, and a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // Flushed before the rename, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    // close stands first in the condition so that the descriptor is released after a failed write
    // too; the earlier reason is then kept.
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(pattern.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(pattern.c_str());
    return ok;
}

}  // namespace xlsx::detail
