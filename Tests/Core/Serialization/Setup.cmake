# One test walks the stored classes of every package.
get_property(test_needs GLOBAL PROPERTY QUILLAX_PACKAGES)
