#pragma once

// Reads and rewrites the assembly-level attributes of a source file (C#, VB.NET, C++, J#, F#, Pascal): a callback
// sees every value, the requested values replace the old ones, and attributes that are missing are appended. Only the
// bytes of a changed value change; the file keeps its encoding, mark and line ends.

#include "Platform/Base/Enum.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Reflection/ClassBuilder.h"

#include <QStringList>

namespace Quillax {

QUILLAX_ENUM(TQuillaxAssemblyInfoLanguage, alPascal, alCSharp, alVB, alCPP, alOther, alJSharp, alFSharp, alNil);

class TQuillaxAssemblyInfo;

class IQuillaxAssemblyInfoCallBack {
public:
    virtual void OnProcessFile(const QString& fileName, TQuillaxAssemblyInfo& updater) = 0;
    virtual void AssemblyInfoProcessMessage(const QString& message) = 0;
    /// May change the value, which is the text between the parentheses, quotes included.
    virtual void AssemblyInfoProcessEntry(const QString& fileName, const QString& entryName, QString& entryValue) = 0;

protected:
    ~IQuillaxAssemblyInfoCallBack() = default;
};

/// A script of the updating action sees it as "IQuillaxAssemblyInfoUpdater", and may add or remove the values that
/// go into the file at hand.
class TQuillaxAssemblyInfo : public TObject {
    QUILLAX_CLASS(TQuillaxAssemblyInfo, TObject);

public:
    void SetCallBack(IQuillaxAssemblyInfoCallBack* callBack) { FCallBack = callBack; }
    /// An empty value is set too. A quoted value is written between the language's quotes.
    void AddEntry(const QString& name, const QString& value, bool isQuoted);
    void RemoveEntry(const QString& name);
    /// False, with a message, for a missing or (unless `readOnly`) read-only file.
    bool ProcessFile(const QString& fileName, bool backupFile, bool readOnly, bool updateOnly);

    void SetLanguage(const QString& fileName);
    /// The processing of a file on text in memory.
    bool TestLine(QString& text, const QString& fileName, bool updateOnly);

private:
    struct TEntry {
        QString Name;
        QString Value;
        bool IsQuoted = false;
    };

    bool ProcessText(QString& text, bool appendMissing);
    bool ProcessLines(std::vector<TTextLine>& lines);
    bool ProcessLine(QString& line, bool& hasAttribute);
    /// The new value of attribute `name`, whose text is `value`; false when it stays.
    bool ProcessEntry(const QString& name, QString& value);
    void AddNewEntries(std::vector<TTextLine>& lines, const QString& lineBreak);
    QString BuildLine(const TEntry& entry) const;
    /// In the language's quotes when quoted, with "@" before them when verbatim.
    QString Written(const QString& value, bool quoted, bool verbatim) const;
    void CheckForInsertionLine(const QString& line, int index);
    void Message(const QString& text) const;
    std::optional<std::size_t> FindEntry(const QString& name) const;

    IQuillaxAssemblyInfoCallBack* FCallBack = nullptr;
    QString FFileName;
    QString FFileExt;
    TQuillaxAssemblyInfoLanguage FLanguage = TQuillaxAssemblyInfoLanguage::alNil;
    std::vector<TEntry> FNewEntries;
    int FInsertLine = -1;
};

} // namespace Quillax
