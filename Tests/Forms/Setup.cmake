set(test_options WIDGETS LINKS TestWidgets JQForms JQForms.Design)
