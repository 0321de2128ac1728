#pragma once

// What the actions whose values live in a property store have in common.

#include "Core/Interfaces/ActionCapabilities.h"

namespace Quillax {

/// An action's automatic description. In `format`, "{Action Name}" is `actionName`, "{Folder}" that property's text
/// (nothing for an encrypted one), and "{?Recurse:deep:flat?}" the first or the second text by the property's value.
QString FormatActionDescription(const QString& format, const QString& actionName, const IPropertyStore& properties);

/// Adds a problem that is put right in `options`, under their name. Does nothing when those are no options.
void AddOptionsError(IJQActionValidationError& errors, const QString& message, const IInterface* options);

/// Adds the entry for an exception that ended the validation.
void AddValidationFailure(IJQActionValidationError& errors, const std::exception& error);

/// Runs a design-time call, and shows the user what it raises. `event` is "OnLoaded" or the like.
void ShowingEventErrors(const char* event, const std::function<void()>& call);

} // namespace Quillax
