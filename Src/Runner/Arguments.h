#pragma once

#include "Core/Interfaces/Types.h"

#include <QStringList>

namespace Quillax {

/// What the command line asks for.
struct TArguments {
    struct TAssignment {
        QString Name;
        QString Value;
    };

    QString Project;
    QStringList Lists;
    std::vector<TAssignment> Assignments;
    QString ExportFile;
    TExportFormat ExportFormat = TExportFormat::efXML;
    QString SaveAs;
    QString PackageFolder;
    bool Validate = false;
    bool TempLog = false;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;

    bool WantsRun() const { return !Validate && SaveAs.isEmpty(); }
};

/// Raises `EHostError` for arguments that make no sense.
TArguments ParseArguments(const QStringList& arguments);

/// The answer to "--help", once the arguments have been parsed.
QString HelpText();

} // namespace Quillax
