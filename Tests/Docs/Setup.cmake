# The outline runs a project with the installed packages beside the core.
set(test_needs EmbeddingOutline installation)
