// Looks into an MSBuild project for the MSBuild pages: its default targets, and the names of its targets and
// properties, with or without those that it imports.

using System;
using System.Collections.Generic;
using System.Linq;
using Microsoft.Build.BuildEngine;

[assembly: System.Reflection.AssemblyVersion("8.0.0.0")]

namespace Quellbrook.ProjectHelper
{
    public class ProjectHelper
    {
        Engine engine;
        Project project;

        /// The folder of the MSBuild whose targets the project imports; empty for the engine's own.
        public void Initialise(string msbuildFolder)
        {
            engine = string.IsNullOrEmpty(msbuildFolder) ? new Engine() : new Engine(msbuildFolder);
        }

        public void Load(string path)
        {
            if (engine == null)
                Initialise("");
            project = new Project(engine);
            project.Load(path);
        }

        public string DefaultTargets
        {
            get { return project == null ? "" : project.DefaultTargets; }
        }

        public string[] GetTargetNames(bool includeImported)
        {
            if (project == null)
                return new string[0];
            return project.Targets.Cast<Target>()
                .Where(target => includeImported || !target.IsImported)
                .Select(target => target.Name).Distinct(StringComparer.OrdinalIgnoreCase)
                .OrderBy(name => name, StringComparer.OrdinalIgnoreCase).ToArray();
        }

        public string[] GetPropertyNames(bool includeImported)
        {
            if (project == null)
                return new string[0];
            IEnumerable<string> names = includeImported
                ? project.EvaluatedProperties.Cast<BuildProperty>().Select(property => property.Name)
                : project.PropertyGroups.Cast<BuildPropertyGroup>().Where(group => !group.IsImported)
                      .SelectMany(group => group.Cast<BuildProperty>()).Select(property => property.Name);
            return names.Distinct(StringComparer.OrdinalIgnoreCase).OrderBy(name => name, StringComparer.OrdinalIgnoreCase)
                .ToArray();
        }
    }
}
