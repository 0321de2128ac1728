<?xml version="1.0" encoding="UTF-8"?>
<!-- The run log as one list, to be read from top to bottom. LogPage.xsl has the parameters. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="LogPage.xsl"/>
  <xsl:variable name="folds" select="false()"/>
</xsl:stylesheet>
