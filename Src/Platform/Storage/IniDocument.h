#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Files/TextFile.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace Quillax {

QUILLAX_EXCEPTION(EIniFileException, Exception);

/// The text of an INI file, open for editing. Sections and names are case-blind and the first match counts. Comments,
/// order and line ends stay as they are.
class TIniDocument {
public:
    /// `lineBreak` ends the lines that are added; by default the text's own style, LF where it has none.
    explicit TIniDocument(const QString& text = {}, const QString& lineBreak = {});

    QString Text() const;

    /// Without surrounding blanks and one pair of surrounding quotes.
    std::optional<QString> Find(const QString& section, const QString& name) const;
    QString ReadString(const QString& section, const QString& name, const QString& fallback = {}) const;
    QStringList ReadSections() const;
    /// The names in a section.
    QStringList ReadSection(const QString& section) const;
    /// "name=value" lines.
    QStringList ReadSectionValues(const QString& section) const;
    /// True only for a section that holds a value.
    bool SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }
    bool ValueExists(const QString& section, const QString& name) const { return Find(section, name).has_value(); }

    /// Raises `EIniFileException` for what would read back as other entries, such as a line break.
    void WriteString(const QString& section, const QString& name, const QString& value);
    void DeleteKey(const QString& section, const QString& name);
    void EraseSection(const QString& section);

private:
    struct TSection {
        QString Name;
        std::vector<TTextLine> Lines;       ///< The heading first, except in what precedes all headings.
        QHash<QString, std::size_t> LineOf; ///< By folded name; 0, the heading, means none.

        void Index();
        /// Where a new value goes: after the last one, so that comments and blank lines stay with the next heading.
        std::size_t EndOfValues() const;
    };

    void IndexSections();
    TSection& AddSection(const QString& name);
    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);

    std::vector<TSection> FSections;
    QHash<QString, std::size_t> FSectionOf; ///< By folded name; 0, the text before the first heading, means none.
    QString FLineBreak;
};

/// Any text as a value that `FromIniValue` restores once it has been read; every line break comes back as CR LF.
QString ToIniValue(const QString& text);
QString FromIniValue(QString value);

} // namespace Quillax
