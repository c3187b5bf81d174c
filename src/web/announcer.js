// What a screen reader hears of the program: its answers, from a live
// region of their own, as the transcript is not read out itself. An answer
// is heard once the program has answered a line and waits for the next, as
// one message: of several parts added at once, Chromium hands a reader the
// newest first. What was typed is not in it, as the reader has echoed the
// keys. More than a screenful at once (a long paste) is heard as its newest
// answer and a sentence that says the rest is above, in the transcript,
// where the reader's own commands read it, not as hours of speech. The
// build puts this before page.js, which calls it, in the page.
'use strict';
function announcer(region) {
  const screenful = 24; // lines, a terminal's
  const kept = 4096; // characters of a long burst: its last answers, and more
  const more = '답이 많아 마지막 답만 읽습니다. 나머지는 위에 있습니다.';
  const end = '구구단 연습이 끝났습니다. 처음부터 하려면 다시 시작 버튼을 누르세요.';
  let answer = null; // what the program has written since it took a line
  let clipped = false; // of which only the end is kept
  let spaced = false;

  // Screen readers pass over a message the same as the one before (the
  // same table asked for twice, the end of two runs): every other one ends
  // with a space, unheard.
  function say(text) {
    const message = document.createElement('div');
    message.textContent = spaced ? text + ' ' : text;
    spaced = !spaced;
    region.textContent = '';
    region.appendChild(message);
  }

  // Every answer ends with the prompt: the newest starts after the one before.
  function heard() {
    const lines = answer.replace(/\n$/, '').split('\n');
    if (lines.length <= screenful && !clipped) return lines.join('\n');
    const prompt = lines[lines.length - 1];
    return more + '\n' + lines.slice(lines.lastIndexOf(prompt, lines.length - 2) + 1).join('\n');
  }

  return {
    // A run starts: nothing is said yet.
    reset() {
      region.textContent = '';
      answer = null;
      clipped = false;
    },
    took() {
      if (answer === null) answer = '';
    },
    wrote(text) {
      if (answer === null) return;
      answer += text;
      if (answer.length > 2 * kept) {
        answer = answer.slice(-kept);
        clipped = true;
      }
    },
    waits() {
      if (answer) say(heard());
      answer = null;
      clipped = false;
    },
    ended() {
      say(answer ? heard() + '\n' + end : end);
    },
  };
}
