#pragma once

namespace Quillax {

/// The definitions, each made anew for every request, and the package service.
void RegisterCustomActionTypes();

/// Gives scripts and plug-ins their action classes. .NET registers its own.
void InitCustomActionServices();

/// Lets the loaded packages go.
void ShutDownCustomActionServices();

} // namespace Quillax
