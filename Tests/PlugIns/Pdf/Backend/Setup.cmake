set(test_options USES Qt6Gui LINKS Pdf.Backend)
set(test_needs Pdf.Backend)
