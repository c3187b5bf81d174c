// Counts a Node.js test's checks as tests/lib.sh counts the shell drivers':
// a line for each that fails or is skipped, and the closing line runners read.
// With TIMES_TABLE_FAIL_FAST set (tools/mutate), the first failure stops the
// test, as an error thrown through the browsers' clean-ups.
'use strict';
module.exports = (prefix) => {
  const count = {passed: 0, failed: 0, skipped: 0};
  const expect = (name, condition, detail, last) => {
    count[condition ? 'passed' : 'failed']++;
    if (condition) return;
    console.log(`FAIL ${prefix}${name}${detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
    if (process.env.TIMES_TABLE_FAIL_FAST && !last) throw new Error('the first failure stops the test');
  };
  return {
    expect,
    skip(name, reason) {
      count.skipped++;
      console.log(`SKIPPED ${prefix}${name}: ${reason}`);
    },
    finish(failure) { // the failure that stopped the test, if any, is one more
      if (failure) expect(failure.stack || String(failure), false, undefined, true);
      const skipped = count.skipped ? `, ${count.skipped} skipped` : '';
      console.log(`${count.passed} passed, ${count.failed} failed${skipped}`);
      process.exit(count.failed === 0 ? 0 : 1);
    },
  };
};
