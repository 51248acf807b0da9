// Holds a CycloneDX 1.5 JSON bill of materials against the format's
// published JSON schema, as @cyclonedx/cyclonedx-library ships it, and every
// licence expression in it against the SPDX licence list (the schema checks
// a single licence's identifier, but takes any text as an expression).
//
//   node validate.mjs BOM.cdx.json
import { readFileSync } from 'node:fs'
import { Spec, Validation } from '@cyclonedx/cyclonedx-library'
import parseSpdx from 'spdx-expression-parse'

const path = process.argv[2]
const text = readFileSync(path, 'utf8')
const problems = []

const schemaErrors = await new Validation.JsonStrictValidator(Spec.Version.v1dot5).validate(text)
if (schemaErrors !== null) {
  problems.push(`not valid against CycloneDX 1.5's schema:\n${JSON.stringify(schemaErrors, null, 2)}`)
}

function walk (node, where) {
  if (Array.isArray(node)) {
    node.forEach((item, index) => walk(item, `${where}/${index}`))
  } else if (node !== null && typeof node === 'object') {
    if (typeof node.expression === 'string' && where.includes('/licenses/')) {
      try {
        parseSpdx(node.expression)
      } catch (error) {
        problems.push(`${where}: "${node.expression}" is not an SPDX licence expression (${error.message})`)
      }
    }
    for (const [key, value] of Object.entries(node)) walk(value, `${where}/${key}`)
  }
}
walk(JSON.parse(text), '')

if (problems.length > 0) {
  console.error(`${path}:\n${problems.join('\n')}`)
  process.exit(1)
}
console.log(`${path}: valid CycloneDX 1.5; every licence expression is SPDX`)
