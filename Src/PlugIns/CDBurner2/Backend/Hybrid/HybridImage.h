#pragma once

// An image with UDF, written by this system itself: ISO 9660 and Joliet beside UDF when they are asked for, with
// one copy of each file's data. Files are read only while the image is written.

#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Files/FileStatus.h"

#include <unordered_map>

namespace Quillax::Hybrid {

class THybridImage : public IDiscImage {
public:
    explicit THybridImage(const TImageOptions& options);

    TAddOutcome AddFolder(const QStringList& path, QString& error) override;
    TAddOutcome AddFile(const QStringList& folder, const QString& name, const TPath& source, QString& error) override;
    void TakeFolderTimes(const QStringList& path, const TPath& source) override;
    void SetBootImage(const TPath& source) override;
    std::int64_t MeasureBlocks() override;
    std::vector<TNameChange> ChangedNames() const override { return FChanges; }

    std::unique_ptr<IImageStream> OpenStream() const;

private:
    /// -1 when a folder on the way is missing or is no folder.
    int FindFolder(const QStringList& path) const;
    int AddNode(int parent, TNode node);
    TLayoutOptions LayoutOptions() const;
    /// The source's times where the image preserves them, else those of the run.
    void Stamp(TNode& node, const TFileStatus& source) const;
    /// The entries of laid-out `nodes` whose names a tree holds in another form.
    std::vector<TNameChange> NameChanges(const std::vector<TNode>& nodes) const;

    TImageOptions FOptions;
    std::vector<TNode> FNodes;
    std::vector<std::unordered_map<QString, int>> FChildren;
    std::optional<TNode> FBoot;
    TTime FNow;
    std::vector<TNameChange> FChanges;
};

} // namespace Quillax::Hybrid
