set(test_options WIDGETS LINKS TestWidgets JQCDburner JQForms)
set(test_needs JQCDburner.Design)
