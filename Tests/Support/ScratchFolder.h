#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace Quillax::Test {

/// A new folder that is deleted with this object. It does not use the file layer, so it can check it.
class TScratchFolder {
public:
    struct TFile {
        QString Name; ///< Relative; a name that ends in "/" makes a folder.
        std::string Bytes;
    };

    TScratchFolder(std::initializer_list<TFile> files = {});
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder();

    const QString& Path() const { return FPath; }
    QString operator/(const QString& name) const { return FPath + '/' + name; }

    /// Creates missing parent folders.
    void Write(const QString& name, const std::string& bytes) const;
    /// Raises when the file cannot be read.
    std::string Read(const QString& name) const;
    /// Also true for a dangling link.
    bool Exists(const QString& name) const;

private:
    std::filesystem::path Native(const QString& name) const;

    QString FPath;
};

} // namespace Quillax::Test
