#pragma once

#include "yaml/Document.h"

namespace Quillax {

/// The %YAML and %TAG directives of one document.
class TYAMLDirectives {
public:
    TYAMLVersionDirective Version;
    std::vector<TYAMLTagDirective> Tags{{"!", "!"}, {"!!", CoreSchemaPrefix}};

    /// Takes a directive's line, and passes over one of another name. Raises `EYAMLParseException` at the given place.
    void Process(const QString& text, int line, int column);
    /// Only a directive for the handle "!" changes a tag; named handles stay as they are written.
    QString ResolveTag(const QString& tag) const;

private:
    // Both give the error, or nothing.
    QString ParseYAMLDirective(const QString& argument);
    QString ParseTAGDirective(const QString& argument);

    bool FHasYAMLDirective = false;
};

} // namespace Quillax
