/*
 * Builds an image tree in libisofs and makes the options to write or measure it. A new entry
 * passes through NameFor, which settles its name in the tree and in Joliet, then goes into the
 * library's tree, and Remember records the outcome. Lookups go through those records, so callers
 * keep using the names they added entries with. The boot image is held as a path until Prepare
 * puts it in the tree, which NewWriteOptions sees to before it makes options.
 */
#include "PlugIns/CDBurner2/Backend/IsoImage.h"

#include "PlugIns/CDBurner2/Backend/BlockFileStream.h"
#include "PlugIns/CDBurner2/Backend/IsoBurn.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "PlugIns/CDBurner2/Backend/NameForms.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace Quillax {

namespace {

// Every tree that a node can be hidden from, for the boot image and its catalog.
constexpr int HiddenEverywhere =
    LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999 | LIBISO_HIDE_ON_HFSPLUS | LIBISO_HIDE_ON_FAT;

QByteArray Utf8(const QString& name)
{
    return name.toUtf8();
}

QString IsoErrorText(int code)
{
    // The queued messages say more than the code, whose general text stands in when there are
    // none.
    const QString messages = TakeLibraryMessages();
    return messages.isEmpty() ? QString::fromUtf8(iso_error_to_msg(code)) : messages;
}

/// How the Joliet tree names what the image holds: long names, no version numbers, no dot that a name lacks.
void SetNaming(IsoWriteOpts* options)
{
    // Used for FNaming and for the options of a written image alike. Were the two to differ, the
    // names worked out beforehand would not be those in the image.
    iso_write_opts_set_iso_level(options, 2);
    iso_write_opts_set_rockridge(options, 0);
    iso_write_opts_set_joliet_long_names(options, 1);
    iso_write_opts_set_omit_version_numbers(options, 2);
    iso_write_opts_set_no_force_dots(options, 2);
}

/// The shortest Joliet name, which the longest that long names allow may exceed.
constexpr qsizetype JolietNameLength = 64;

/// A mark and a number before the extension, within the length of `form` or that of a Joliet name.
QString NumberedForm(const QString& form, int number)
{
    // A form of 80 characters is numbered within 80, while one of 10 may grow up to 64.
    return Numbered(form, std::max(form.size(), JolietNameLength), "~", number);
}

/// The times of the entry's source.
void StampNode(IsoNode* node, const TFileStatus& status)
{
    using std::chrono::system_clock;
    // The library takes whole seconds, so fractions are dropped.
    iso_node_set_mtime(node, system_clock::to_time_t(status.Modified));
    iso_node_set_atime(node, system_clock::to_time_t(status.Accessed));
    iso_node_set_ctime(node, system_clock::to_time_t(status.Created));
}

} // namespace

// The image's reference is released in the destructor. An empty volume name leaves the one that
// the image has, which matters for an imported session.
TIsoImage::TIsoImage(IsoImage* image, const TImageOptions& options) : FImage(image), FOptions(options)
{
    if (!options.VolumeName.isEmpty())
        iso_image_set_volume_id(FImage, Utf8(options.VolumeName).data());
    iso_tree_set_follow_symlinks(FImage, 1);
    iso_tree_set_ignore_special(FImage, 1);
    iso_image_set_application_id(FImage, const_cast<char*>("Orvanta"));
    if (iso_write_opts_new(&FNaming, 0) < 0)
        RaiseLibraryError("The image options could not be made");
    SetNaming(FNaming);
    iso_write_opts_set_joliet(FNaming, 1);
}

TIsoImage::~TIsoImage()
{
    iso_write_opts_free(FNaming);
    iso_image_unref(FImage);
}

// Gives the same form that NameFor starts from, so names read from an imported folder compare with
// new ones.
QString TIsoImage::JolietForm(const QByteArray& name, bool isFolder) const
{
    return CutForJoliet(name, ConvertedForJoliet(name, isFolder), isFolder);
}

QString TIsoImage::CutForJoliet(const QByteArray& name, const QString& converted, bool isFolder) const
{
    // The library cuts a long name within its stem and extension as it finds them, which may leave a piece of an
    // inner extension and two dots: a file's name is cut here to the length that the library holds, keeping the
    // extension.
    if (isFolder)
        return converted;
    const QString whole = QString::fromUtf8(name);
    // Counted in code points, since a character that takes two UTF-16 units may come back as one,
    // which is no cut. If a name of 120 characters comes back with 103, it is cut again to 103
    // with its extension kept.
    if (converted.size() >= whole.toUcs4().size())
        return converted;
    return ConvertedForJoliet(CutKeepingExtension(whole, converted.size()).toUtf8(), false);
}

// Asks the library itself, with the naming rules of FNaming, rather than copying its rules here.
// If the conversion fails, the name is returned as it was given.
QString TIsoImage::ConvertedForJoliet(const QByteArray& name, bool isFolder) const
{
    char* converted = nullptr;
    std::size_t length = 0;
    const int flags = 2 | (isFolder ? 0x100 : 0) | 0x200; // Joliet, as a folder or not, without messages
    if (iso_conv_name_chars(FNaming, const_cast<char*>(name.constData()), std::size_t(name.size()), &converted, &length,
                            flags) != 1)
        return QString::fromUtf8(name);
    QString form;
    // The result is big-endian UTF-16: the bytes 0x00 0x41 make the letter A.
    for (std::size_t at = 0; at + 1 < length; at += 2)
        form.append(QChar(char16_t((std::uint8_t(converted[at]) << 8) | std::uint8_t(converted[at + 1]))));
    // The library allocates the buffer with malloc and leaves it to the caller.
    std::free(converted);
    return form;
}

// The set of a folder is filled on first use and kept by the folder's pointer. NameFor asks for it
// before the new entry is in the tree, so the entry does not meet its own name there. The
// reference stays valid when other folders are added, as an unordered_map does not move its
// elements.
TFreeNames<QString>& TIsoImage::TakenJolietNames(IsoDir* folder)
{
    const auto [entry, isNew] = FJolietNames.try_emplace(folder);
    if (isNew) {
        // A folder of an imported session holds names that were given before.
        IsoDirIter* children = nullptr;
        if (iso_dir_get_children(folder, &children) == 1) {
            IsoNode* child = nullptr;
            while (iso_dir_iter_next(children, &child) == 1)
                entry->second.Take(JolietForm(iso_node_get_name(child), iso_node_get_type(child) == LIBISO_DIR));
            iso_dir_iter_free(children);
        }
    }
    return entry->second;
}

// Changes nothing in the records of taken names, so an add that fails costs no name. If two names
// both convert to a_b.txt, the first keeps its own bytes in the tree and is converted when
// written; the second gets a numbered form, which goes into the tree itself.
TIsoImage::TNaming TIsoImage::NameFor(IsoDir* folder, const QString& name, bool isFolder)
{
    if (!HasJoliet())
        return {Utf8(name), name};
    const QByteArray bytes = Utf8(name);
    const QString converted = ConvertedForJoliet(bytes, isFolder);
    const QString written = TakenJolietNames(folder).FirstFree(CutForJoliet(bytes, converted, isFolder), &NumberedForm);
    // Cut or told apart by this system, so that the name that the tree holds is known; made of characters that Joliet
    // holds as they stand, it is not changed again.
    return {written == converted ? bytes : Utf8(written), written};
}

// Call it after the library has accepted the entry, with the naming that NameFor gave.
void TIsoImage::Remember(IsoDir* folder, const QString& name, const TNaming& naming)
{
    if (!HasJoliet())
        return;
    TakenJolietNames(folder).Take(naming.Written);
    // A name that the library merely converts is reported as changed, yet keeps its own name in
    // the tree and needs no entry in FRenamed.
    if (naming.Written != name)
        FChanges.push_back({name, naming.Written});
    if (naming.TreeName != Utf8(name)) {
        TRenames& renames = FRenamed[folder];
        renames.ByName.emplace(name, naming.TreeName);
        renames.TreeNames.insert(naming.TreeName);
    }
}

// Translates the name an entry was added with into its tree name. If report.txt went in as another
// name, asking for report.txt finds that entry, while asking for the substitute finds nothing
// unless an entry was added under it.
IsoNode* TIsoImage::FindChild(IsoDir* folder, const QString& name) const
{
    QByteArray treeName = Utf8(name);
    if (const auto renamed = FRenamed.find(folder); renamed != FRenamed.end()) {
        if (const auto entry = renamed->second.ByName.find(name); entry != renamed->second.ByName.end())
            treeName = entry->second;
        else if (renamed->second.TreeNames.contains(treeName))
            return nullptr; // the entry that another was told apart as, which is not this one
    }
    IsoNode* node = nullptr;
    // The library returns 1 for a node found, 0 for none and a negative number for an error; the
    // last two both give null.
    return iso_dir_get_node(folder, treeName.constData(), &node) == 1 ? node : nullptr;
}

// An empty path gives the root.
IsoDir* TIsoImage::FindFolder(const QStringList& path) const
{
    IsoDir* folder = iso_image_get_root(FImage);
    for (const QString& name : path) {
        IsoNode* node = FindChild(folder, name);
        if (!node || iso_node_get_type(node) != LIBISO_DIR)
            return nullptr;
        // An IsoDir may be used as an IsoNode and back, once its type has been checked.
        folder = reinterpret_cast<IsoDir*>(node);
    }
    return folder;
}

// The parent must be there already, as folders on the way are not made. An existing folder counts
// as Exists and leaves the error text alone, but a file of that name is a failure.
TAddOutcome TIsoImage::AddFolder(const QStringList& path, QString& error)
{
    if (path.isEmpty())
        return TAddOutcome::Exists;
    IsoDir* parent = FindFolder(path.mid(0, path.size() - 1));
    if (!parent) {
        error = "No folder " + path.mid(0, path.size() - 1).join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    if (IsoNode* existing = FindChild(parent, path.last())) {
        if (iso_node_get_type(existing) == LIBISO_DIR)
            return TAddOutcome::Exists;
        error = "A file of the image has the name " + path.last();
        return TAddOutcome::Failed;
    }
    // NameFor, the library's call and Remember must keep this order: the name is chosen while the
    // entry is not yet in the tree and recorded once it is.
    const TNaming naming = NameFor(parent, path.last(), true);
    const int result = iso_tree_add_new_dir(parent, naming.TreeName.constData(), nullptr);
    if (result < 0) {
        error = IsoErrorText(result);
        return TAddOutcome::Failed;
    }
    Remember(parent, path.last(), naming);
    return TAddOutcome::Added;
}

// A name in use gives Exists, with a text, whether a file or a folder has it. The checks all come
// before the tree is touched.
TAddOutcome TIsoImage::AddFile(const QStringList& folder, const QString& name, const TPath& source, QString& error)
{
    IsoDir* parent = FindFolder(folder);
    if (!parent) {
        error = "No folder " + folder.join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    // The file must be readable now; its data is read only when the image is written.
    const TDescriptor file(::open(source.Native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    const auto status = file ? FindStatusAt(file.Get()) : std::nullopt;
    if (!status) {
        error = SysErrorMessage(errno);
        return TAddOutcome::Failed;
    }
    if (status->Kind != TFileKind::File) {
        error = "It is no regular file";
        return TAddOutcome::Failed;
    }
    if (FindChild(parent, name)) {
        error = "The image holds " + name + " already";
        return TAddOutcome::Exists;
    }
    const TNaming naming = NameFor(parent, name, false);
    IsoFile* added = nullptr;
    // The stream gets the status found here along with the path, so the size and times taken now
    // belong to the entry.
    const int result = iso_image_add_new_file(FImage, parent, naming.TreeName.constData(),
                                              NewBlockFileStream(source, *status), &added);
    if (result < 0) {
        error = IsoErrorText(result);
        return TAddOutcome::Failed;
    }
    Remember(parent, name, naming);
    auto* node = reinterpret_cast<IsoNode*>(added);
    iso_node_set_permissions(node, status->Mode);
    iso_node_set_uid(node, status->Owner);
    iso_node_set_gid(node, status->Group);
    if (FOptions.PreserveTimes) {
        StampNode(node, *status);
    } else {
        const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        iso_node_set_mtime(node, now);
        iso_node_set_atime(node, now);
        iso_node_set_ctime(node, now);
    }
    return TAddOutcome::Added;
}

// Does nothing when the folder is not in the image or the source has no status; the folder then
// keeps the times it has.
void TIsoImage::TakeFolderTimes(const QStringList& path, const TPath& source)
{
    if (!FOptions.PreserveTimes)
        return;
    IsoDir* folder = FindFolder(path);
    if (const auto status = folder ? FindStatus(source) : std::nullopt)
        StampNode(reinterpret_cast<IsoNode*>(folder), *status);
}

// Opens the file to find out early whether it can be read, then keeps the path alone. It must come
// before the first MeasureBlocks or NewWriteOptions, since Prepare acts once and later calls pass
// it by.
void TIsoImage::SetBootImage(const TPath& source)
{
    const int descriptor = ::open(source.Native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        throw EDiscError(SysErrorMessage(errno));
    ::close(descriptor);
    FBootImage = source;
}

// The number goes after the whole stem: boot.img, then boot.img1, then boot.img2.
QByteArray TIsoImage::FreeRootName(const char* stem) const
{
    IsoDir* root = iso_image_get_root(FImage);
    QByteArray name = stem;
    for (int number = 1;; ++number) {
        IsoNode* node = nullptr;
        if (iso_dir_get_node(root, name.constData(), &node) != 1)
            return name;
        name = stem + QByteArray::number(number);
    }
}

void TIsoImage::Prepare()
{
    if (FPrepared || FBootImage.Text().isEmpty()) {
        FPrepared = true;
        return;
    }
    FPrepared = true;
    IsoDir* root = iso_image_get_root(FImage);
    const QByteArray imageName = FreeRootName("boot.img");
    IsoNode* node = nullptr;
    int result = iso_tree_add_new_node(FImage, root, imageName.constData(), FBootImage.Native(), &node);
    if (result < 0)
        RaiseLibraryError("The boot image could not be added", result);
    // Hidden from all trees, the data would be left out of the image too, but for
    // LIBISO_HIDE_BUT_WRITE.
    iso_node_set_hidden(node, HiddenEverywhere | LIBISO_HIDE_BUT_WRITE);
    const QByteArray catalogName = FreeRootName("boot.cat");
    ElToritoBootImage* boot = nullptr;
    // The library looks the boot image up by its path, so the node has to be in the tree by now.
    // It makes the catalog itself, under a name that must be free as well.
    result = iso_image_set_boot_image(FImage, ("/" + imageName).constData(), ELTORITO_NO_EMUL,
                                      ("/" + catalogName).constData(), &boot);
    if (result < 0)
        RaiseLibraryError("The boot image could not be set", result);
    iso_image_set_boot_catalog_hidden(FImage, HiddenEverywhere);
    // Platform 0 is the 80x86 PC in El Torito.
    el_torito_set_boot_platform_id(boot, 0);
    // The library reads a field of 28 bytes, so the name is followed by zeros up to its end.
    std::uint8_t id[28] = {};
    std::memcpy(id, "Orvanta", 7);
    el_torito_set_id_string(boot, id);
}

IsoWriteOpts* TIsoImage::NewWriteOptions()
{
    // The boot image must be in the tree before the options are used, or it would be missing from
    // the layout and its size.
    Prepare();
    IsoWriteOpts* options = nullptr;
    const int result = iso_write_opts_new(&options, 0);
    if (result < 0)
        RaiseLibraryError("The image options could not be made", result);
    SetNaming(options);
    iso_write_opts_set_joliet(options, HasJoliet() ? 1 : 0);
    iso_write_opts_set_iso1999(options, 0);
    // The records of both trees carry each entry's own time rather than the image's.
    if (FOptions.PreserveTimes)
        iso_write_opts_set_dir_rec_mtime(options, 1 | 2);
    // Zero stands for an image that starts a disc. A later session needs its start block, because
    // the addresses in it count from the beginning of the disc.
    if (FAppendBlock > 0) {
        iso_write_opts_set_appendable(options, 1);
        iso_write_opts_set_ms_block(options, std::uint32_t(FAppendBlock));
    }
    return options;
}

// Lets the library lay out the whole image and asks for the size, without writing it. The boot
// image is put in on the way, so its blocks are counted.
std::int64_t TIsoImage::MeasureBlocks()
{
    IsoWriteOpts* options = NewWriteOptions();
    // Tells the library that the source will be cancelled, so it starts no writer thread.
    iso_write_opts_set_will_cancel(options, 1);
    ::burn_source* source = nullptr;
    const int result = iso_image_create_burn_source(FImage, options, &source);
    // Freed before the result is looked at, so that a failure does not leak the options.
    iso_write_opts_free(options);
    if (result < 0)
        RaiseLibraryError("The image could not be laid out", result);
    // Both libraries declare the same structure, libburn here in a namespace of its own, so the
    // pointer has to be cast.
    auto* stream = reinterpret_cast<burn::burn_source*>(source);
    const std::int64_t size = stream->get_size(stream);
    // Cancelling comes first, as it ends the library's work on the image; freeing then drops the
    // source.
    stream->cancel(stream);
    burn_source_free(stream);
    return size / 2048;
}

} // namespace Quillax
