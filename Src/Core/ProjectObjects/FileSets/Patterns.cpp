#include "Core/ProjectObjects/FileSets/Patterns.h"

#include "Core/ActionBase/Action.h"

namespace Quillax {
namespace {

template <class T>
TRef<T> Itself(T& object)
{
    return RefTo(&object);
}

} // namespace

void TJQFileSetPattern::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.pattern");
    type.Property("Item", &Self::Item);
    type.Property("Comment", &Self::Comment);
    type.Property("Recurse", &Self::Recurse);
    type.Property("AsDispatch", &Itself<Self>);
    type.Property("DirectoriesOnly", &Self::GetDirectoriesOnly, &Self::SetDirectoriesOnly).NotStored();
    type.Property("IncludedAttributes", &Self::IncludedAttributes);
}

void TJQFileSetPattern::SetDirectoriesOnly(bool directoriesOnly)
{
    IncludedAttributes = directoriesOnly ? TIncludedAttributes::DirectoriesOnly : TIncludedAttributes::FilesOnly;
}

bool TJQFileSetPattern::Prepare(TJQAction* action, bool isInclude)
{
    FExpandedItem = Item;
    const QString label =
        QString(isInclude ? "Include" : "Exclude") + " pattern \"" + (Comment.isEmpty() ? Item : Comment) + '"';
    return !action || action->TryExpandExpression(label, Item, FExpandedItem, true);
}

void TJQFileSetPatternList::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.patternlist");
    type.Property("AsIDispatch", &Itself<Self>);
    type.Property("Name", &Self::Name);
    type.Method("AddPattern", [](Self& list) { return list.AddFileSetPattern(); });
    DescribeItems(type, "GetPattern");
}

TRef<IJQFileSetPattern> TJQFileSetPatternList::AddFileSetPattern(const QString& item)
{
    auto pattern = Append(Create<TJQFileSetPattern>());
    pattern->Item = item;
    return pattern;
}

TRef<IJQFileSetPattern> TJQFileSetPatternList::GetFileSetPattern(int index) const
{
    if (auto pattern = Find(index))
        return pattern;
    throw EArgumentOutOfRangeException(LibraryErrors::ArgumentOutOfRange);
}

} // namespace Quillax
