-- In the repository the guides link to each other as Markdown files; in
-- the release they are HTML pages side by side. Links to another guide's
-- .md (with or without a #place) become links to its .html.
function Link(link)
  link.target = link.target:gsub("^([^/:#?]+)%.md(#?.*)$", "%1.html%2")
  return link
end
