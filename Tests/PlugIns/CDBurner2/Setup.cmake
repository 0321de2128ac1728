set(test_options LINKS JQCDburner JQForms)
set(test_needs JQCDburner Disc.Backend data orvanta)
