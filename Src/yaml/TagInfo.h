#pragma once

#include <QString>

namespace Quillax {

enum class TYAMLTagType { ytStandard, ytGlobal, ytLocal, ytCustom, ytVerbatim, ytUnresolved };

/// What the handle "!!" stands for.
inline constexpr char CoreSchemaPrefix[] = "tag:yaml.org,2002:";

/// A tag taken apart.
struct TYAMLTagInfo {
    TYAMLTagType TagType = TYAMLTagType::ytUnresolved;
    QString OriginalText;
    QString ResolvedTag;
    QString Handle;
    QString Suffix;
    QString Prefix;

    bool IsStandardTag() const { return TagType == TYAMLTagType::ytStandard; }
    bool IsGlobalTag() const { return TagType == TYAMLTagType::ytGlobal; }
    bool IsLocalTag() const { return TagType == TYAMLTagType::ytLocal; }
    bool IsCustomTag() const { return TagType == TYAMLTagType::ytCustom; }
    bool IsVerbatimTag() const { return TagType == TYAMLTagType::ytVerbatim; }
    bool IsUnresolved() const { return TagType == TYAMLTagType::ytUnresolved; }
    /// The same kind and, ignoring case, the same resolved tag.
    bool AreEqual(const TYAMLTagInfo& other) const;
    QString ToString() const { return OriginalText.isEmpty() ? ResolvedTag : OriginalText; }
};

using IYAMLTagInfo = TYAMLTagInfo;

struct TYAMLTagInfoFactory {
    /// Never fails: what is no tag is unresolved.
    static TYAMLTagInfo ParseTag(const QString& tagText);
    static TYAMLTagInfo CreateStandardTag(const QString& tagName);
    static TYAMLTagInfo CreateLocalTag(const QString& tagName);
    static TYAMLTagInfo CreateCustomTag(const QString& handle, const QString& suffix, const QString& prefix);
    static TYAMLTagInfo CreateVerbatimTag(const QString& uri);
    static TYAMLTagInfo CreateUnresolvedTag(const QString& originalText);

    static bool IsValidTagHandle(const QString& handle);
    static bool IsValidTagSuffix(const QString& suffix);
    static bool IsValidTagURI(const QString& uri) { return uri.contains(u':'); }
    /// Standard tags sort first, then global, then custom ones; within a rank, by resolved tag.
    static int CompareTagsByPriority(const TYAMLTagInfo& tag1, const TYAMLTagInfo& tag2);
    /// The long name of a core-schema type: "integer" for "int".
    static QString GetStandardTagType(const QString& tagName);
};

} // namespace Quillax
