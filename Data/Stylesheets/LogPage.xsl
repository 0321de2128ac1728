<?xml version="1.0" encoding="UTF-8"?>
<!--
  Turns an XML export of the run log into one self-contained page. The style sheet that imports this sets $folds.
  Logged text goes into text nodes only, never into an attribute, a style or a script.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="LogPageStyle.xsl"/>
  <xsl:import href="LogPageScript.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="ErrorsOnly" select="0"/>
  <xsl:param name="IncludeOutput" select="1"/>
  <xsl:param name="IncludeActionRunTime" select="1"/>
  <xsl:param name="IncludeActionStartTime" select="1"/>
  <xsl:param name="IncludeActionEndTime" select="0"/>
  <xsl:param name="IncludeActionType" select="0"/>
  <xsl:param name="IncludeHeading" select="1"/>
  <xsl:param name="IncludeSummary" select="1"/>
  <xsl:param name="LineNumbers" select="1"/>
  <xsl:param name="IncludeSearch" select="1"/>
  <!-- "Dark" or "Light". Anything else follows the reader's system. -->
  <xsl:param name="Theme" select="''"/>

  <xsl:variable name="actions" select="/descendant::action"/>
  <xsl:variable name="failures" select="$actions[@status = 6]"/>
  <!--
    A long log is made into its page a piece at a time. The piece with the page around the log has a tally of all
    the actions in place of most of them, and a slot where the log goes; each row comes in a piece of its own, with a
    slot in place of the rows below it, and the anchor that its link from the list of failures has.
  -->
  <xsl:variable name="tally" select="/jq6log/tally"/>
  <xsl:variable name="failureCount">
    <xsl:call-template name="count">
      <xsl:with-param name="name" select="'failures'"/>
      <xsl:with-param name="nodes" select="$failures"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:variable name="failuresListed" select="20"/>
  <xsl:variable name="excerptLength" select="500"/>

  <!-- The page -->

  <xsl:template match="/jq6log">
    <xsl:variable name="outcome">
      <xsl:choose>
        <xsl:when test="@result = 0">Failed</xsl:when>
        <xsl:when test="$actions[@status = 3] or $tally/@running > 0">Running</xsl:when>
        <xsl:otherwise>Succeeded</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <html lang="en">
      <xsl:if test="$Theme = 'Dark' or $Theme = 'Light'">
        <xsl:attribute name="data-theme"><xsl:value-of select="$Theme"/></xsl:attribute>
      </xsl:if>
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <meta http-equiv="Content-Security-Policy"
              content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'"/>
        <title><xsl:value-of select="concat(@projectname, ': ', $outcome)"/></title>
        <style><xsl:call-template name="style"/></style>
      </head>
      <body>
        <xsl:if test="$IncludeHeading = 1">
          <header>
            <h1><xsl:value-of select="@projectname"/></h1>
            <span class="outcome {$outcome}"><xsl:value-of select="$outcome"/></span>
            <p><xsl:value-of select="@filename"/></p>
          </header>
        </xsl:if>
        <xsl:if test="$IncludeSummary = 1"><xsl:call-template name="summary"/></xsl:if>
        <xsl:if test="$failures"><xsl:call-template name="failures"/></xsl:if>
        <xsl:if test="$IncludeSearch = 1 or $folds"><xsl:call-template name="tools"/></xsl:if>
        <main>
          <xsl:if test="$LineNumbers = 1"><xsl:attribute name="class">numbered</xsl:attribute></xsl:if>
          <xsl:apply-templates select="actionlist | action"/>
        </main>
        <script><xsl:call-template name="script"/></script>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="summary">
    <dl class="summary">
      <div>
        <dt>Started</dt>
        <dd>
          <xsl:value-of select="concat(substring(@starttime, 1, 4), '-', substring(@starttime, 5, 2), '-',
                                       substring(@starttime, 7, 2), ' ')"/>
          <xsl:apply-templates select="@starttime" mode="clock"/>
        </dd>
      </div>
      <div><dt>Took</dt><dd><xsl:apply-templates select="@runtime" mode="duration"/></dd></div>
      <div><dt>Computer</dt><dd><xsl:value-of select="@computerName"/></dd></div>
      <div>
        <dt>Actions</dt>
        <dd>
          <xsl:call-template name="count">
            <xsl:with-param name="name" select="'actions'"/>
            <xsl:with-param name="nodes" select="$actions"/>
          </xsl:call-template>
        </dd>
      </div>
      <div>
        <dt>Completed</dt>
        <dd>
          <xsl:call-template name="count">
            <xsl:with-param name="name" select="'completed'"/>
            <xsl:with-param name="nodes" select="$actions[@statusText = 'Completed']"/>
          </xsl:call-template>
        </dd>
      </div>
      <div>
        <dt>Skipped</dt>
        <dd>
          <xsl:call-template name="count">
            <xsl:with-param name="name" select="'skipped'"/>
            <xsl:with-param name="nodes" select="$actions[@statusText = 'Skipped']"/>
          </xsl:call-template>
        </dd>
      </div>
      <div>
        <dt>Errors ignored</dt>
        <dd>
          <xsl:call-template name="count">
            <xsl:with-param name="name" select="'ignored'"/>
            <xsl:with-param name="nodes" select="$actions[@status = 7]"/>
          </xsl:call-template>
        </dd>
      </div>
      <div><dt>Errors</dt><dd><xsl:value-of select="$failureCount"/></dd></div>
    </dl>
  </xsl:template>

  <xsl:template name="failures">
    <section class="failures">
      <h2>
        <xsl:value-of select="$failureCount"/> failed action<xsl:if test="$failureCount > 1">s</xsl:if>
        <xsl:if test="$failureCount > $failuresListed">, of which the last <xsl:value-of select="$failuresListed"/></xsl:if>
      </h2>
      <xsl:for-each select="$failures[position() > last() - $failuresListed]">
        <article>
          <xsl:for-each select="ancestor::*[@name]"><span class="path"><xsl:value-of select="@name"/></span></xsl:for-each>
          <a>
            <xsl:attribute name="href">#<xsl:call-template name="anchor"/></xsl:attribute>
            <xsl:value-of select="@name"/>
          </a>
          <xsl:if test="$IncludeOutput = 1">
            <xsl:apply-templates select="(message | messagegroup//message)[position() > last() - 2]" mode="excerpt"/>
          </xsl:if>
        </article>
      </xsl:for-each>
    </section>
  </xsl:template>

  <!-- The reason for a failure is usually in the last lines. -->
  <xsl:template match="message" mode="excerpt">
    <xsl:variable name="tail" select="substring(., string-length(.) - $excerptLength + 1)"/>
    <div class="text">
      <xsl:choose>
        <xsl:when test="$tail = string(.)"><xsl:value-of select="$tail"/></xsl:when>
        <xsl:when test="normalize-space(substring-after($tail, '&#10;'))">
          <xsl:value-of select="concat('…&#10;', substring-after($tail, '&#10;'))"/>
        </xsl:when>
        <xsl:otherwise>…<xsl:value-of select="$tail"/></xsl:otherwise>
      </xsl:choose>
    </div>
  </xsl:template>

  <xsl:template name="tools">
    <nav>
      <xsl:if test="$IncludeSearch = 1">
        <input id="search" type="search" aria-label="Search the log" placeholder="Search the log; Enter goes to the next match"/>
        <output id="matches"/>
      </xsl:if>
      <xsl:if test="$folds">
        <button id="expand" type="button">Expand all</button>
        <button id="collapse" type="button">Collapse all</button>
      </xsl:if>
    </nav>
  </xsl:template>

  <!-- The log -->

  <xsl:template match="actionlist">
    <xsl:call-template name="item">
      <xsl:with-param name="class" select="concat('list result', number(@result))"/>
      <xsl:with-param name="content" select="action | actionlist"/>
      <xsl:with-param name="open" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="action">
    <xsl:choose>
      <xsl:when test="$ErrorsOnly = 1 and not(@status = 6 or @status = 7)">
        <xsl:apply-templates select="action | actionlist"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="item">
          <xsl:with-param name="class" select="concat('action status', number(@status))"/>
          <xsl:with-param name="content" select="*[self::action or self::actionlist or $IncludeOutput = 1]"/>
          <xsl:with-param name="open" select="$folds and descendant-or-self::action[@status = 6]"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="messagegroup">
    <xsl:call-template name="item">
      <xsl:with-param name="class" select="concat('group tag', number(@status))"/>
      <xsl:with-param name="content" select="*"/>
      <xsl:with-param name="open" select="@status = 3 or ancestor::action[1]/@status = 6"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="message">
    <div class="lines tag{number(@status)}"><div class="text"><xsl:value-of select="."/></div></div>
  </xsl:template>

  <!-- A row and what is below it. -->
  <xsl:template name="item">
    <xsl:param name="class"/>
    <xsl:param name="content"/>
    <xsl:param name="open"/>
    <xsl:choose>
      <xsl:when test="$folds and $content">
        <details class="{$class}">
          <xsl:if test="$open"><xsl:attribute name="open">open</xsl:attribute></xsl:if>
          <summary><xsl:call-template name="row"/></summary>
          <div class="content"><xsl:apply-templates select="$content"/></div>
        </details>
      </xsl:when>
      <xsl:otherwise>
        <div class="{$class}">
          <div><xsl:call-template name="row"/></div>
          <xsl:if test="$content"><div class="content"><xsl:apply-templates select="$content"/></div></xsl:if>
        </div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="row">
    <xsl:attribute name="class">row</xsl:attribute>
    <xsl:if test="@status = 6"><xsl:attribute name="id"><xsl:call-template name="anchor"/></xsl:attribute></xsl:if>
    <span class="name"><xsl:value-of select="@name | @title"/></span>
    <xsl:if test="self::action">
      <xsl:if test="@statusText != 'Completed'"><span class="status"><xsl:value-of select="@statusText"/></span></xsl:if>
      <xsl:if test="$IncludeActionType = 1">
        <span class="type"><xsl:value-of select="normalize-space(concat(@actionname, ' ', @actiontype))"/></span>
      </xsl:if>
    </xsl:if>
    <xsl:if test="@starttime">
      <xsl:if test="$IncludeActionStartTime = 1">
        <span class="time" title="Start"><xsl:apply-templates select="@starttime" mode="clock"/></span>
      </xsl:if>
      <xsl:if test="$IncludeActionEndTime = 1">
        <span class="time" title="End"><xsl:apply-templates select="@endtime" mode="clock"/></span>
      </xsl:if>
      <xsl:if test="$IncludeActionRunTime = 1">
        <span class="time" title="Run time"><xsl:apply-templates select="@runtime" mode="duration"/></span>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- What a page made a piece at a time is given in place of what it leaves out. -->

  <xsl:template match="action[@slot]" priority="2"><xsl:comment>slot</xsl:comment></xsl:template>

  <xsl:template name="count">
    <xsl:param name="name"/>
    <xsl:param name="nodes"/>
    <xsl:choose>
      <xsl:when test="$tally"><xsl:value-of select="$tally/@*[local-name() = $name]"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="count($nodes)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="anchor">
    <xsl:choose>
      <xsl:when test="@anchor"><xsl:value-of select="@anchor"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="generate-id()"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Times come as yyyymmddhhnnss, and a duration as that much after 1899-12-30. -->

  <xsl:template match="@*" mode="clock">
    <xsl:value-of select="concat(substring(., 9, 2), ':', substring(., 11, 2), ':', substring(., 13, 2))"/>
  </xsl:template>

  <xsl:template match="@*" mode="duration">
    <!-- The day number of the date, less that of 1899-12-30. -->
    <xsl:variable name="month" select="number(substring(., 5, 2))"/>
    <xsl:variable name="early" select="floor((14 - $month) div 12)"/>
    <xsl:variable name="year" select="substring(., 1, 4) + 4800 - $early"/>
    <xsl:variable name="days"
                  select="substring(., 7, 2) + floor((153 * ($month + 12 * $early - 3) + 2) div 5) + 365 * $year +
                          floor($year div 4) - floor($year div 100) + floor($year div 400) - 32045 - 2415019"/>
    <xsl:variable name="hours" select="24 * $days + substring(., 9, 2)"/>
    <xsl:variable name="minutes" select="number(substring(., 11, 2))"/>
    <xsl:if test="$hours > 0"><xsl:value-of select="$hours"/>h </xsl:if>
    <xsl:if test="$hours > 0 or $minutes > 0"><xsl:value-of select="$minutes"/>m </xsl:if>
    <xsl:value-of select="concat(number(substring(., 13, 2)), 's')"/>
  </xsl:template>
</xsl:stylesheet>
