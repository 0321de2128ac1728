set(test_needs JQPDF JQPDF.Design Pdf.Backend data orvanta)
