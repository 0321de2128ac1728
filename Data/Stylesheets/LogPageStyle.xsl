<?xml version="1.0" encoding="UTF-8"?>
<!-- The look of the page that LogPage.xsl makes. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:variable name="darkColours">
  color-scheme: dark; --page: #14171c; --panel: #1c2128; --line: #333b46; --ink: #dde3ea; --faint: #909ba8;
  --good: #5cc97a; --bad: #ff8078; --bad-wash: #35191a; --warn: #e3b341; --busy: #6cb6ff;
  </xsl:variable>

  <xsl:template name="style">
:root {
  color-scheme: light; --page: #fff; --panel: #f5f7f9; --line: #d8dee4; --ink: #1f252c; --faint: #626d79;
  --good: #1a7f37; --bad: #c9202d; --bad-wash: #fff0ef; --warn: #946200; --busy: #0968d0;
}
:root[data-theme=Dark] { <xsl:value-of select="$darkColours"/> }
@media (prefers-color-scheme: dark) { :root:not([data-theme]) { <xsl:value-of select="$darkColours"/> } }
<![CDATA[
* { box-sizing: border-box; }
html { scroll-padding-top: 64px; }
body { max-width: 1280px; margin: 0 auto; padding: 24px; background: var(--page); color: var(--ink);
       font: 14px/20px system-ui, sans-serif; }

header { display: flex; flex-wrap: wrap; align-items: center; gap: 4px 14px; margin-bottom: 16px; overflow-wrap: anywhere; }
header p { flex-basis: 100%; margin: 0; color: var(--faint); }
h1 { margin: 0; font-size: 24px; line-height: 32px; }
.outcome { padding: 3px 12px; border-radius: 13px; background: var(--good); color: var(--page); font-weight: 600; }
.outcome.Failed { background: var(--bad); }
.outcome.Running { background: var(--busy); }

.summary { display: flex; flex-wrap: wrap; gap: 10px 36px; margin: 0 0 16px; padding: 12px 16px;
           border-radius: 8px; background: var(--panel); }
dt { color: var(--faint); font-size: 12px; }
dd { margin: 0; font-weight: 600; }

.failures { margin-bottom: 12px; padding: 12px 16px; border: 1px solid var(--bad); border-radius: 8px;
            background: var(--bad-wash); overflow-wrap: anywhere; }
.failures h2 { margin: 0; color: var(--bad); font-size: 15px; }
.failures article { margin-top: 10px; }
.failures a { color: inherit; font-weight: 600; }
.failures .text { margin-top: 4px; white-space: pre-wrap; }
.path { color: var(--faint); }
.path::after { content: " \203A  "; }

nav { position: sticky; top: 0; z-index: 1; display: flex; align-items: center; gap: 8px; padding: 8px 0;
      background: var(--page); }
input, button { padding: 5px 12px; border: 1px solid var(--line); border-radius: 6px; background: var(--panel);
                color: inherit; font: inherit; }
input { flex: 0 1 420px; min-width: 0; }
button { cursor: pointer; white-space: nowrap; }
output { flex: 1; color: var(--faint); white-space: nowrap; }
mark { background: #ffe27a; color: #000; }
mark.current { background: #ff9632; }

main { position: relative; padding: 8px; border: 1px solid var(--line); border-radius: 8px; }
main:empty::before { content: "No actions to show."; color: var(--faint); }
main.numbered { padding-left: calc(var(--digits, 1) * 8px + 20px); }
.content { margin-left: 25px; padding-left: 4px; border-left: 1px solid var(--line); }

.row { display: flex; gap: 12px; padding: 2px 6px 2px 18px; border-radius: 4px; }
.row:hover { background: var(--panel); }
.row:target { outline: 2px solid var(--bad); }
summary.row { cursor: pointer; list-style: none; }
summary.row::-webkit-details-marker { display: none; }
summary.row::after { content: ""; order: -1; flex: none; align-self: flex-start; margin: 6px -1px 0 -16px;
                     border: 4px solid transparent; border-left: 5px solid var(--faint); border-right: 0; }
[open] > summary.row::after { transform: rotate(90deg); }
.name { flex: 1; min-width: 0; overflow-wrap: anywhere; }
.name::before { content: var(--sign); display: inline-block; width: 20px; color: var(--tone); font-weight: 700; }
.status { color: var(--tone); font-weight: 600; white-space: nowrap; }
.type, .time { color: var(--faint); font-size: 12px; }
.time { min-width: 56px; text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }

.list > .row { font-weight: 600; }
.list > .row .time { font-weight: 400; }
.list { --sign: "\2261"; --tone: var(--faint); }
.action { --sign: "\2713"; --tone: var(--good); }
.group { --sign: "\00BB"; --tone: var(--faint); }
.status3 { --sign: "\25B8"; --tone: var(--busy); }
.status4, .status9 { --sign: "\2013"; --tone: var(--faint); }
.status4 > .row, .status9 > .row, .group > .row { color: var(--faint); }
.status6 { --sign: "\2715"; }
.status6, .result0, .group.tag3 { --tone: var(--bad); }
.status6 > .row { background: var(--bad-wash); }
.status7 { --sign: "!"; }
.status7, .group.tag2 { --tone: var(--warn); }

.text, .numbers { font: 12.5px/20px ui-monospace, Menlo, Consolas, "DejaVu Sans Mono", monospace; white-space: pre; }
.lines { padding-left: 18px; }
.lines .text { min-height: 20px; overflow-x: auto; }
.lines.tag1 { color: var(--good); }
.lines.tag2 { color: var(--warn); }
.lines.tag3 { color: var(--bad); }
.lines.tag4 { color: var(--faint); }
.numbers { position: absolute; left: 0; width: calc(var(--digits) * 8px + 10px); color: var(--faint); opacity: .7;
           text-align: right; user-select: none; }

@media (max-width: 700px) {
  body { padding: 12px; }
  .type { display: none; }
  .content { margin-left: 8px; }
  /* A name keeps the width to be read in; what follows it goes on the next line. */
  .row { flex-wrap: wrap; row-gap: 0; }
  .name { flex-basis: 100%; }
  .name + *, .name + .type + * { margin-left: 20px; }
}
/* On paper long lines wrap, which the blocks of numbers beside them cannot follow. */
@media print {
  nav, .numbers { display: none; }
  .lines .text { white-space: pre-wrap; }
  main.numbered { padding-left: 8px; }
}
]]></xsl:template>
</xsl:stylesheet>
