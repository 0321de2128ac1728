set(test_options LINKS JQDotNetFrameWork)
set(test_needs JQDotNetFrameWork data QuellbrookMSBuild JavaScript.Backend)
