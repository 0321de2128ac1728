/*
 * Gives a test a folder with a unique name, fills and reads it through the standard library, and
 * removes it with its contents at the end. Names are relative to the folder and are resolved by
 * `Native`.
 */
#include "Support/ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Quillax::Test {
namespace {

/// Tests leave read-only folders behind, which an ordinary user could not empty.
void MakeFoldersWritable(const fs::path& folder)
{
    std::error_code ignored;
    // Comes before the listing, because a folder without these rights could not be read or
    // emptied.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (fs::is_directory(entry.symlink_status(ignored)))
            MakeFoldersWritable(entry.path());
}

} // namespace

TScratchFolder::TScratchFolder(std::initializer_list<TFile> files)
{
    std::string pattern = fs::canonical(fs::temp_directory_path()) / "qx-XXXXXX";
    // `mkdtemp` replaces the X's in place, so from here `pattern` is the real path.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    FPath = QString::fromStdString(pattern);
    for (const TFile& file : files)
        Write(file.Name, file.Bytes);
}

TScratchFolder::~TScratchFolder()
{
    // A destructor must not throw, so a folder that resists removal is left without a word.
    std::error_code ignored;
    MakeFoldersWritable(FPath.toStdString());
    fs::remove_all(FPath.toStdString(), ignored);
}

void TScratchFolder::Write(const QString& name, const std::string& bytes) const
{
    // For "a/b/" the parent path is "a/b", so this already makes the folder and no file is
    // written.
    fs::create_directories(Native(name).parent_path());
    if (!name.endsWith('/') && !(std::ofstream(Native(name), std::ios::binary) << bytes))
        throw std::runtime_error("Cannot write " + Native(name).string());
}

std::string TScratchFolder::Read(const QString& name) const
{
    const std::ifstream file(Native(name), std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + Native(name).string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool TScratchFolder::Exists(const QString& name) const
{
    return fs::exists(fs::symlink_status(Native(name)));
}

fs::path TScratchFolder::Native(const QString& name) const
{
    return (*this / name).toStdString();
}

} // namespace Quillax::Test
