<?xml version="1.0" encoding="UTF-8"?>
<!-- Line numbers, search and folding for the page that LogPage.xsl makes. The page can be read without them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template name="script"><![CDATA[
"use strict";
const log = document.querySelector("main");
const texts = [...log.querySelectorAll(".name, .text")];

// One block of numbers beside each block of text keeps a long log light.
function numberLines() {
  let last = 0;
  for (const element of texts) {
    // A break at the very end of a block shows no line of its own.
    const lines = element.matches(".name") ? [""] : element.textContent.replace(/\n$/, "").split("\n");
    const numbers = document.createElement("span");
    numbers.className = "numbers";
    numbers.textContent = lines.map(() => ++last).join("\n");
    element.before(numbers);
  }
  log.style.setProperty("--digits", String(last).length);
}

function reveal(element) {
  for (let parent = element.parentElement; parent; parent = parent.parentElement)
    if (parent.matches("details"))
      parent.open = true;
  element.scrollIntoView({block: "center"});
}

function setUpSearch(input, counter) {
  const limit = 1000;
  let marks = [];
  let current = -1;
  let searchedFor = "";

  function markMatches(element, pattern) {
    const text = element.textContent;
    const pieces = [];
    let done = 0;
    for (const match of text.matchAll(pattern)) {
      if (marks.length === limit)
        break;
      const mark = document.createElement("mark");
      mark.textContent = match[0];
      marks.push(mark);
      pieces.push(text.slice(done, match.index), mark);
      done = match.index + match[0].length;
    }
    if (pieces.length > 0)
      element.replaceChildren(...pieces, text.slice(done));
  }

  function search() {
    searchedFor = input.value;
    for (const element of new Set(marks.map(mark => mark.parentElement)))
      element.replaceChildren(element.textContent);
    marks = [];
    current = -1;
    counter.value = searchedFor ? "No matches" : "";
    if (searchedFor) {
      const pattern = new RegExp(searchedFor.replace(/[\\^$.*+?()[\]{}|]/g, "\\$&"), "giu");
      texts.forEach(element => markMatches(element, pattern));
    }
  }

  function step(direction) {
    if (input.value !== searchedFor)
      search();
    if (marks.length === 0)
      return;
    marks[current]?.classList.remove("current");
    current = current < 0 ? 0 : (current + direction + marks.length) % marks.length;
    marks[current].classList.add("current");
    counter.value = `${current + 1} of ${marks.length}${marks.length === limit ? "+" : ""}`;
    reveal(marks[current]);
  }

  let pause;
  input.addEventListener("input", () => {
    clearTimeout(pause);
    pause = setTimeout(step, 200, 0);
  });
  input.addEventListener("keydown", event => {
    if (event.key === "Enter")
      step(event.shiftKey ? -1 : 1);
  });
}

function foldAll(open) {
  log.querySelectorAll("details").forEach(item => item.open = open);
}

if (log.matches(".numbered"))
  numberLines();
if (document.getElementById("search"))
  setUpSearch(document.getElementById("search"), document.getElementById("matches"));
document.getElementById("expand")?.addEventListener("click", () => foldAll(true));
document.getElementById("collapse")?.addEventListener("click", () => foldAll(false));
// A failure is read in its output: open the action's groups again, even after "Collapse all".
function revealFailure(row) {
  row.parentElement.querySelectorAll("details.group").forEach(group => group.open = true);
  reveal(row);
}

for (const link of document.querySelectorAll(".failures a"))
  link.addEventListener("click", () => revealFailure(document.getElementById(link.hash.slice(1))));
]]></xsl:template>
</xsl:stylesheet>
