#pragma once

// The plain objects that scripts and the code of user-defined actions are handed.

#include "Core/Scripting/Dispatch/StringsWrapper.h"

namespace Quillax {

/// A string list of its own, which can also be read from a file. An iterator's items are one too.
class TStringsImpl : public TStrings_Wrapper {
    QUILLAX_CLASS(TStringsImpl, TStrings_Wrapper);

public:
    explicit TStringsImpl(const TStrings& lines = {});

    void LoadFromFile(const QString& fileName);
};

using IStringsObject = TStringsImpl;

/// The names of variables.
class TVariablesList : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TVariablesList, TObject);

public:
    explicit TVariablesList(QStringList names) : FNames(std::move(names)) {}

private:
    const TStrings FNames;
};

/// Reads a text file, in whatever encoding it has, line by line.
class TFileReaderImpl : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TFileReaderImpl, TObject);

public:
    void Open(const QString& fileName);
    /// Raises when no file is open, and at its end.
    QString ReadLine();
    bool GetEOF() const { return !FText || FPosition >= FText->size(); }
    void Close() { FText.reset(); }

private:
    std::optional<QString> FText;
    qsizetype FPosition = 0;
};

class TCoreScriptingService;

/// Shows the values of a `TPropertyStore` as its members, and describes each `TProperty`.
void RegisterPropertyStoreWrappers(TCoreScriptingService& service);

} // namespace Quillax
