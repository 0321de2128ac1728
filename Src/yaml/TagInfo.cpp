/*
 * Sorts the text of a tag into its kind and splits it into handle, suffix and prefix. ParseTag
 * tests the forms from the most specific to the least and leaves most of the building to the
 * Create methods, which can also be called with parts that are already known. The rest validates
 * handles and suffixes, orders tags and maps short type names to long ones.
 */
#include "yaml/TagInfo.h"

#include "yaml/Characters.h"

namespace Quillax {

using enum TYAMLTagType;

bool TYAMLTagInfo::AreEqual(const TYAMLTagInfo& other) const
{
    // The kind counts too: a verbatim tag and a standard tag with the same resolved text are not
    // equal.
    return TagType == other.TagType && SameText(ResolvedTag, other.ResolvedTag);
}

TYAMLTagInfo TYAMLTagInfoFactory::ParseTag(const QString& tagText)
{
    const QString text = Trim(tagText);
    if (!text.startsWith(u'!') || text == u"!")
        return IsValidTagURI(text) ? TYAMLTagInfo{ytGlobal, text, text} : CreateUnresolvedTag(text);
    // The length demands at least one character between the brackets, so "!<>" falls through and
    // ends as a local tag.
    if (text.size() > 3 && text.startsWith(u"!<") && text.endsWith(u'>'))
        return CreateVerbatimTag(text.mid(2).chopped(1));
    if (text.startsWith(u"!!"))
        return CreateStandardTag(text.mid(2));
    // The search starts behind the first mark, and the 1 added turns "not found" into 0. For
    // !e!point it finds index 2, so the handle is the 3 characters !e! and the suffix is point.
    // "!!" has to be handled before this, or it would count as a handle here.
    const qsizetype handleLength = text.indexOf(u'!', 1) + 1;
    if (handleLength == 0)
        return CreateLocalTag(text.mid(1));
    // No prefix is known at this point, so the resolved tag is the text itself; CreateCustomTag
    // puts a prefix in its place.
    return {ytCustom, text, text, text.left(handleLength), text.mid(handleLength)};
}

TYAMLTagInfo TYAMLTagInfoFactory::CreateStandardTag(const QString& tagName)
{
    return {ytStandard, "!!" + tagName, CoreSchemaPrefix + tagName, "!!", tagName, CoreSchemaPrefix};
}

TYAMLTagInfo TYAMLTagInfoFactory::CreateLocalTag(const QString& tagName)
{
    return {ytLocal, '!' + tagName, '!' + tagName, "!", tagName, "!"};
}

TYAMLTagInfo TYAMLTagInfoFactory::CreateCustomTag(const QString& handle, const QString& suffix, const QString& prefix)
{
    return {ytCustom, handle + suffix, prefix + suffix, handle, suffix, prefix};
}

TYAMLTagInfo TYAMLTagInfoFactory::CreateVerbatimTag(const QString& uri)
{
    return {ytVerbatim, "!<" + uri + '>', uri};
}

TYAMLTagInfo TYAMLTagInfoFactory::CreateUnresolvedTag(const QString& originalText)
{
    return {ytUnresolved, originalText};
}

bool TYAMLTagInfoFactory::IsValidTagHandle(const QString& handle)
{
    // Without the minimum of 2, a single "!" would pass as both start and end. "!!" is valid, as
    // nothing lies between its marks.
    return handle.size() >= 2 && handle.startsWith(u'!') && handle.endsWith(u'!') &&
           std::ranges::all_of(handle.mid(1).chopped(1), Yaml::IsIdentifierChar);
}

bool TYAMLTagInfoFactory::IsValidTagSuffix(const QString& suffix)
{
    return !suffix.isEmpty() && std::ranges::all_of(suffix, [](QChar c) {
        return Yaml::IsIdentifierChar(c) || Yaml::IsAnyOf(c, u"%./:@~");
    });
}

int TYAMLTagInfoFactory::CompareTagsByPriority(const TYAMLTagInfo& tag1, const TYAMLTagInfo& tag2)
{
    const auto rank = [](const TYAMLTagInfo& tag) {
        return tag.IsStandardTag() ? 0 : tag.IsGlobalTag() ? 1 : tag.IsCustomTag() ? 2 : 3;
    };
    // Negative when tag1 comes first, as in a comparison function: a standard tag before a custom
    // one gives 0 - 2 = -2. Tags of equal rank are ordered by their resolved text.
    return rank(tag1) != rank(tag2) ? rank(tag1) - rank(tag2) : CompareText(tag1.ResolvedTag, tag2.ResolvedTag);
}

QString TYAMLTagInfoFactory::GetStandardTagType(const QString& tagName)
{
    static const QHash<QString, QString> longNames = {{"str", "string"},   {"int", "integer"},  {"real", "float"},
                                                      {"bool", "boolean"}, {"seq", "sequence"}, {"map", "mapping"}};
    // A name without an entry comes back unchanged.
    return longNames.value(tagName, tagName);
}

} // namespace Quillax
