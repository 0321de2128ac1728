#pragma once

// An image tree kept by the image library. Files are named by their paths and read only when the image is
// written.

#include "PlugIns/CDBurner2/Backend/FreeNames.h"
#include "PlugIns/CDBurner2/DiscKit.h"

#include <libisofs/libisofs.h>

#include <set>
#include <unordered_map>

namespace Quillax {

class TIsoImage : public IDiscImage {
public:
    /// Takes over one reference of `image`.
    TIsoImage(IsoImage* image, const TImageOptions& options);
    ~TIsoImage() override;
    TIsoImage(const TIsoImage&) = delete;
    TIsoImage& operator=(const TIsoImage&) = delete;

    TAddOutcome AddFolder(const QStringList& path, QString& error) override;
    TAddOutcome AddFile(const QStringList& folder, const QString& name, const TPath& source, QString& error) override;
    void TakeFolderTimes(const QStringList& path, const TPath& source) override;
    void SetBootImage(const TPath& source) override;
    std::int64_t MeasureBlocks() override;
    std::vector<TNameChange> ChangedNames() const override { return FChanges; }
    /// For a session that follows others on a disc: the block where it starts.
    void AppendAt(std::int64_t block) { FAppendBlock = block; }

    IsoImage* Image() const { return FImage; }
    /// Puts the boot image in; once, before the image is written.
    void Prepare();
    /// The options of a file image, with `Prepare` done. Freed with `iso_write_opts_free`.
    IsoWriteOpts* NewWriteOptions();
    bool HasJoliet() const { return FOptions.FileSystems & fsJoliet; }
    bool PreservesTimes() const { return FOptions.PreserveTimes; }

private:
    /// Null when a folder on the way is missing or is no folder.
    IsoDir* FindFolder(const QStringList& path) const;
    /// The entry that was added under that name, whatever name it got in the tree; null when there is none.
    IsoNode* FindChild(IsoDir* folder, const QString& name) const;
    struct TNaming {
        QByteArray TreeName; ///< What the entry is called in the image library's tree
        QString Written;     ///< What the Joliet tree holds
    };
    /// A new entry of `folder` keeps its own name where the Joliet tree would hold that, changed or not, apart from
    /// every other entry's; else it gets one that the tree holds as it stands and that no other entry has.
    TNaming NameFor(IsoDir* folder, const QString& name, bool isFolder);
    /// Once the entry is in the tree: its Joliet name is taken, and a change recorded.
    void Remember(IsoDir* folder, const QString& name, const TNaming& naming);
    /// The name as the Joliet tree holds it, before names that come out alike are told apart.
    QString JolietForm(const QByteArray& name, bool isFolder) const;
    /// The name in the characters that Joliet holds, as the image library converts and cuts it.
    QString ConvertedForJoliet(const QByteArray& name, bool isFolder) const;
    /// `converted`, or where the library cut a file's name, the name cut to the same length with its extension kept.
    QString CutForJoliet(const QByteArray& name, const QString& converted, bool isFolder) const;
    /// The Joliet names that the entries of a folder take.
    TFreeNames<QString>& TakenJolietNames(IsoDir* folder);
    /// A name that nothing in the root has.
    QByteArray FreeRootName(const char* stem) const;

    IsoImage* FImage;
    TImageOptions FOptions;
    TPath FBootImage;
    bool FPrepared = false;
    std::int64_t FAppendBlock = 0;
    /// Options with the naming rules of a written image, for `JolietForm`.
    IsoWriteOpts* FNaming = nullptr;
    std::unordered_map<IsoDir*, TFreeNames<QString>> FJolietNames;
    /// The entries of a folder that went in under another name: their tree names, by the names that they were
    /// added with, and the set of those tree names, which a later entry of that name must not be taken for.
    struct TRenames {
        std::unordered_map<QString, QByteArray> ByName;
        std::set<QByteArray> TreeNames;
    };
    std::unordered_map<IsoDir*, TRenames> FRenamed;
    std::vector<TNameChange> FChanges;
};

} // namespace Quillax
