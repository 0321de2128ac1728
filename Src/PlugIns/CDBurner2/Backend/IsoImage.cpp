#include "PlugIns/CDBurner2/Backend/IsoImage.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace Quillax {

namespace {

constexpr int HiddenEverywhere = LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999 |
                                 LIBISO_HIDE_ON_HFSPLUS | LIBISO_HIDE_ON_FAT;

QByteArray Utf8(const QString& name)
{
    return name.toUtf8();
}

QString IsoErrorText(int code)
{
    const QString messages = TakeLibraryMessages();
    return messages.isEmpty() ? QString::fromUtf8(iso_error_to_msg(code)) : messages;
}

} // namespace

TIsoImage::TIsoImage(IsoImage* image, const TImageOptions& options) : FImage(image), FOptions(options)
{
    if (!options.VolumeName.isEmpty())
        iso_image_set_volume_id(FImage, Utf8(options.VolumeName).data());
    iso_tree_set_follow_symlinks(FImage, 1);
    iso_tree_set_ignore_special(FImage, 1);
    iso_image_set_application_id(FImage, const_cast<char*>("Orvanta"));
}

TIsoImage::~TIsoImage()
{
    iso_image_unref(FImage);
}

IsoDir* TIsoImage::FindFolder(const QStringList& path) const
{
    IsoDir* folder = iso_image_get_root(FImage);
    for (const QString& name : path) {
        IsoNode* node = nullptr;
        if (iso_dir_get_node(folder, Utf8(name).constData(), &node) != 1 || iso_node_get_type(node) != LIBISO_DIR)
            return nullptr;
        folder = reinterpret_cast<IsoDir*>(node);
    }
    return folder;
}

TAddOutcome TIsoImage::AddFolder(const QStringList& path, QString& error)
{
    if (path.isEmpty())
        return TAddOutcome::Exists;
    IsoDir* parent = FindFolder(path.mid(0, path.size() - 1));
    if (!parent) {
        error = "No folder " + path.mid(0, path.size() - 1).join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    IsoNode* existing = nullptr;
    if (iso_dir_get_node(parent, Utf8(path.last()).constData(), &existing) == 1) {
        if (iso_node_get_type(existing) == LIBISO_DIR)
            return TAddOutcome::Exists;
        error = "A file of the image has the name " + path.last();
        return TAddOutcome::Failed;
    }
    const int result = iso_tree_add_new_dir(parent, Utf8(path.last()).constData(), nullptr);
    if (result < 0) {
        error = IsoErrorText(result);
        return TAddOutcome::Failed;
    }
    return TAddOutcome::Added;
}

TAddOutcome TIsoImage::AddFile(const QStringList& folder, const QString& name, const TPath& source,
                               bool preserveTimes, QString& error)
{
    IsoDir* parent = FindFolder(folder);
    if (!parent) {
        error = "No folder " + folder.join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    // The file must be readable now; its data is read only when the image is written.
    const int descriptor = ::open(source.Native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        error = SysErrorMessage(errno);
        return TAddOutcome::Failed;
    }
    ::close(descriptor);
    IsoNode* node = nullptr;
    const int result = iso_tree_add_new_node(FImage, parent, Utf8(name).constData(), source.Native(), &node);
    if (result == int(ISO_NODE_NAME_NOT_UNIQUE)) {
        error = "The image holds " + name + " already";
        return TAddOutcome::Exists;
    }
    if (result < 0) {
        error = IsoErrorText(result);
        return TAddOutcome::Failed;
    }
    if (!preserveTimes) {
        const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        iso_node_set_mtime(node, now);
        iso_node_set_atime(node, now);
        iso_node_set_ctime(node, now);
    }
    return TAddOutcome::Added;
}

void TIsoImage::SetBootImage(const TPath& source)
{
    const int descriptor = ::open(source.Native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        throw EDiscError(SysErrorMessage(errno));
    ::close(descriptor);
    FBootImage = source;
}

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
    iso_node_set_hidden(node, HiddenEverywhere | LIBISO_HIDE_BUT_WRITE);
    const QByteArray catalogName = FreeRootName("boot.cat");
    ElToritoBootImage* boot = nullptr;
    result = iso_image_set_boot_image(FImage, ("/" + imageName).constData(), ELTORITO_NO_EMUL,
                                      ("/" + catalogName).constData(), &boot);
    if (result < 0)
        RaiseLibraryError("The boot image could not be set", result);
    iso_image_set_boot_catalog_hidden(FImage, HiddenEverywhere);
    el_torito_set_boot_platform_id(boot, 0);
    std::uint8_t id[28] = {};
    std::memcpy(id, "Orvanta", 7);
    el_torito_set_id_string(boot, id);
}

IsoWriteOpts* TIsoImage::NewWriteOptions()
{
    Prepare();
    IsoWriteOpts* options = nullptr;
    const int result = iso_write_opts_new(&options, 0);
    if (result < 0)
        RaiseLibraryError("The image options could not be made", result);
    iso_write_opts_set_iso_level(options, 2);
    iso_write_opts_set_rockridge(options, 0);
    iso_write_opts_set_joliet(options, HasJoliet() ? 1 : 0);
    iso_write_opts_set_joliet_long_names(options, 1);
    // A Joliet name is the file's own: "Makefile" stays without the dot that ISO 9660 names are given.
    iso_write_opts_set_no_force_dots(options, 2);
    iso_write_opts_set_omit_version_numbers(options, 2);
    iso_write_opts_set_iso1999(options, 0);
    if (FAppendBlock > 0) {
        iso_write_opts_set_appendable(options, 1);
        iso_write_opts_set_ms_block(options, std::uint32_t(FAppendBlock));
    }
    return options;
}

std::int64_t TIsoImage::MeasureBlocks()
{
    IsoWriteOpts* options = NewWriteOptions();
    iso_write_opts_set_will_cancel(options, 1);
    ::burn_source* source = nullptr;
    const int result = iso_image_create_burn_source(FImage, options, &source);
    iso_write_opts_free(options);
    if (result < 0)
        RaiseLibraryError("The image could not be laid out", result);
    auto* stream = reinterpret_cast<burn::burn_source*>(source);
    const std::int64_t size = stream->get_size(stream);
    stream->cancel(stream);
    burn_source_free(stream);
    return size / 2048;
}

} // namespace Quillax
