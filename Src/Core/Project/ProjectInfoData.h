#pragma once

#include "Platform/Time/DateTime.h"

#include <map>

namespace Quillax {

class TXmlNode;

/// Named values under keys. Keys and names ignore case, and the values of a key keep their order.
class TPersistedValues {
public:
    struct TValue {
        QString Name;
        QString Text;
    };
    using TSections = std::map<QString, std::vector<TValue>, TNameLess>;

    void Persist(const QString& key, const QString& name, const QString& text);
    /// Empty when there is none.
    QString Retrieve(const QString& key, const QString& name) const;
    QStringList Names(const QString& key) const;
    void Clear(const QString& key) { FSections.erase(key); }
    const TSections& Sections() const { return FSections; }

private:
    TSections FSections;
};

struct TProjectProperties {
    QString Author;
    QString Notes;
    TDateTime LastBuildStart;
    TDateTime LastBuildRun; ///< How long it took.
    bool LastBuildState = false;
};

/// What the project information file holds, and its layout.
struct TProjectInfoData {
    using TVariableValues = std::map<QString, QString, TNameLess>;

    QStringList Watches;
    QString CollapsedNodes; ///< Action IDs as comma text.
    TPersistedValues Actions;
    TPersistedValues PropertySets;
    TVariableValues Variables;
    TProjectProperties Properties;

    /// Persisted values and variables are merged with those that are here already.
    void Read(const TXmlNode& root);
    void Write(const TXmlNode& root) const;
    /// From the ".jqv" and ".jqd" files of older projects. What cannot be read is passed over.
    void ReadOldSideFiles(const QString& projectFileName);
};

} // namespace Quillax
