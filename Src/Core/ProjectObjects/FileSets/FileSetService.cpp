/*
 * Publishes file sets to scripts through views and answers look-ups by name or index. The
 * `Describe` methods register the names that scripts can use, and the service methods wrap what
 * they find with `ViewOf`. `Aquire` goes further and has the object service hold the file set,
 * which `ReleaseFileSet` later gives back.
 */
#include "Core/ProjectObjects/FileSets/FileSetService.h"

namespace Quillax {
namespace {

// Each call makes a new view, so two look-ups of one file set give different views that share it.
// Null stays null, which is how a failed look-up reaches the caller.
TRef<IFileSet> ViewOf(const TRef<IJQFileSet>& fileSet)
{
    return fileSet ? Create<TJQFileSetWrapperImpl>(fileSet) : nullptr;
}

} // namespace

void TJQFileSetWrapperImpl::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::GetName);
    type.Property("ExpandedBaseDirectory", [](Self& view) { return view.FFileSet->GetExpandedBaseDirectory(); });
    type.Property("Count", [](Self& view) { return view.FFileSet->GetCount(); });
    type.Property("IsEmpty", [](Self& view) { return view.FFileSet->GetCount() == 0; });
    // Setting this or the quote type writes through to the shared file set, so other views of it
    // are affected too. `GetFileListEx` instead passes both as arguments for one call.
    type.Property(
        "OutputSeparatorType", [](Self& view) { return view.FFileSet->GetOutputSeparator(); },
        [](Self& view, TFileSetSepType separator) { view.FFileSet->SetOutputSeparator(separator); });
    type.Property(
        "OutputQuoteType", [](Self& view) { return view.FFileSet->GetOutputQuoting(); },
        [](Self& view, TFileSetQuoteType quoting) { view.FFileSet->SetOutputQuoting(quoting); });
    type.Method("Refresh", [](Self& view) { view.FFileSet->Refresh(); });
    type.Method("FileName", [](Self& view, int index) { return view.FFileSet->GetFileName(index); }, {"Index"});
    type.Method("GetTotalSize", [](Self& view) { return view.FFileSet->GetTotalSize(); });
    type.Method("GetFileList", [](Self& view) { return view.FFileSet->GetFileListAsString(); });
    type.Method("GetFileListEx",
                [](Self& view, TFileSetQuoteType quoting, TFileSetSepType separator) {
                    return view.FFileSet->GetFileListAsString(quoting, separator);
                },
                {"QuoteType", "SeparatorType"});
}

void TJQFileSetListImpl::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", &Self::GetCount);
    type.Method("FindFileSetByName", &Self::FindByName, {"Name"});
    type.Method("FileSets", &Self::FindByIndex, {"Index"});
}

// Only look-ups are registered here; acquiring and releasing are left to callers of the C++
// interface.
void TJQFileSetServiceImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetFileSetList", &Self::GetFileSetList);
    type.Method("GetFileSetByName", &Self::GetFileSetByName, {"Name"});
    type.Method("GetFileSetByIndex", &Self::GetFileSetByIndex, {"Index"});
    type.Method("GetFileSetIndex", &Self::GetFileSetIndex, {"Name"});
}

// Lists the file sets of `FScope.Own` alone, while the look-ups below search `Combined`. A
// position in this list is therefore not necessarily an index for `GetFileSetByIndex`.
TRef<IFileSetList> TJQFileSetServiceImpl::GetFileSetList() const
{
    auto list = Create<TJQFileSetListImpl>();
    for (const auto& fileSet : FScope.Own->ObjectsOf<IJQFileSet>(FileSetCategory))
        list->Add(ViewOf(fileSet));
    return list;
}

TRef<IFileSet> TJQFileSetServiceImpl::GetFileSetByName(const QString& name) const
{
    return ViewOf(Combined()->FindByName(name));
}

TRef<IFileSet> TJQFileSetServiceImpl::GetFileSetByIndex(int index) const
{
    return ViewOf(Combined()->FindByIndex(index));
}

int TJQFileSetServiceImpl::GetFileSetIndex(const QString& name) const
{
    return Combined()->IndexOfName(name);
}

// Acquires by the name of the view already found, and returns a new view of the object that the
// service holds.
TRef<IFileSet> TJQFileSetServiceImpl::Aquire(const TRef<IFileSet>& found)
{
    const auto objects = FObjectService.lock();
    if (!found || !objects)
        return found;
    const auto held = objects->AquireProjectObject(found->GetName(), FileSetCategory);
    const auto fileSet = Supports<IJQFileSet>(held);
    // An object of another kind under that name is given back at once, because the caller receives
    // null and would have nothing to release.
    if (!fileSet)
        objects->ReleaseObject(held);
    return ViewOf(fileSet);
}

// The object service knows the file set and not its view, so the view is unwrapped first. Nothing
// happens for null or once the service has gone.
void TJQFileSetServiceImpl::ReleaseFileSet(const TRef<IFileSet>& fileSet)
{
    if (const auto objects = FObjectService.lock(); objects && fileSet)
        objects->ReleaseObject(fileSet->FileSet());
}

} // namespace Quillax
