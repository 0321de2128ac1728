#pragma once

#include "Platform/Files/Path.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace Quillax {

class TIniDocument;

/// An INI file that every operation reads or writes at once; a missing file reads as an empty one. For many
/// operations use `Load` or `Edit`. `TIniDocument` has the rules.
class TIniFile {
public:
    explicit TIniFile(TPath fileName) : FFileName(std::move(fileName)) {}

    const QString& FileName() const { return FFileName.Text(); }

    TIniDocument Load() const;
    /// Loads, changes and, if anything changed, safely replaces the file, under a lock against other editors.
    void Edit(const std::function<void(TIniDocument&)>& change) const;

    QString ReadString(const QString& section, const QString& name, const QString& fallback = {}) const;
    /// `fallback` also for a text that is no integer.
    int ReadInteger(const QString& section, const QString& name, int fallback) const;
    /// Stored as an integer.
    bool ReadBool(const QString& section, const QString& name, bool fallback) const;
    QStringList ReadSections() const;
    /// The names in a section.
    QStringList ReadSection(const QString& section) const;
    /// "name=value" lines.
    QStringList ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& name) const;

    void WriteString(const QString& section, const QString& name, const QString& value) const;
    void WriteInteger(const QString& section, const QString& name, std::int64_t value) const;
    void WriteBool(const QString& section, const QString& name, bool value) const;
    void DeleteKey(const QString& section, const QString& name) const;
    void EraseSection(const QString& section) const;

private:
    TPath FFileName;
};

} // namespace Quillax
