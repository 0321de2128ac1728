<?xml version="1.0" encoding="UTF-8"?>
<!-- The run log as a tree that folds, open along the way to each failure. LogPage.xsl has the parameters. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="LogPage.xsl"/>
  <xsl:variable name="folds" select="true()"/>
</xsl:stylesheet>
